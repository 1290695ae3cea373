#pragma once

#include "UI/Text/TextField.h"
#include "UI/Views/View.h"

#include "Core/WeakDelegate.h"

namespace ui {

class Button;
class SearchBar;

// Every answer is optional.
class SearchBarDelegate {
public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar* searchBar) {
        Q_UNUSED(searchBar);
        return true;
    }
    virtual void searchBarTextDidBeginEditing(SearchBar* searchBar) { Q_UNUSED(searchBar); }
    virtual void searchBarTextDidEndEditing(SearchBar* searchBar) { Q_UNUSED(searchBar); }
    // After every change the user made (typing, deleting, the clear button).
    virtual void searchBarTextDidChange(SearchBar* searchBar, const QString& text) {
        Q_UNUSED(searchBar);
        Q_UNUSED(text);
    }
    // Asked before each change of the text ([location, location + length) gives way to
    // text); false refuses it.
    virtual bool searchBarShouldChangeText(SearchBar* searchBar, int location, int length,
                                           const QString& text) {
        Q_UNUSED(searchBar);
        Q_UNUSED(location);
        Q_UNUSED(length);
        Q_UNUSED(text);
        return true;
    }
    virtual void searchBarSearchButtonClicked(SearchBar* searchBar) { Q_UNUSED(searchBar); }
    virtual void searchBarCancelButtonClicked(SearchBar* searchBar) { Q_UNUSED(searchBar); }
};

// A search field across a bar 44 points high, with a cancel button at its right end while
// asked to show one. Besides its one delegate it announces the same events as signals, for
// a search display riding on it.
class SearchBar : public View, public TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr qreal kHeight = 44;

    explicit SearchBar(const QRectF& frame = QRectF());

    QString text() const;
    // Setting the text in code tells no one.
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    TextField* textField() const { return field_; }

    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows, bool animated = false);
    Button* cancelButton() const { return cancel_; }

    SearchBarDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(SearchBarDelegate* delegate) { delegate_.reset(delegate); }

    void layoutSubviews() override;

    bool textFieldShouldBeginEditing(TextField* field) override;
    void textFieldDidBeginEditing(TextField* field) override;
    void textFieldDidEndEditing(TextField* field) override;
    bool textFieldShouldReturn(TextField* field) override;
    bool textFieldShouldChangeCharacters(TextField* field, int location, int length,
                                         const QString& replacement) override;

signals:
    void textDidBeginEditing();
    void textDidChange(const QString& text);
    void cancelButtonClicked();

private:
    void placeField(bool animated);

    TextField* field_;
    Button* cancel_;
    core::WeakDelegate<SearchBarDelegate> delegate_;
    bool showsCancel_ = false;
};

}  // namespace ui
