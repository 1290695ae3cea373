#pragma once

#include <QString>

// What is shared to a chat app: title, text, page address and image (a web address, or for
// one platform a local file path; none means the app's icon).
class ShareMessageItem {
public:
    QString title;
    QString message;
    QString url;
    QString image;
};
