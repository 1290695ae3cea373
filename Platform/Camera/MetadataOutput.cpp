/*
 * Hands one frame at a time to a decoder on the global thread pool and brings the result back to
 * the main thread. captureFrame starts a read, the worker posts what it found to the application
 * object's event loop, and finishReading passes it to the delegate and then emits frameRead.
 */
#include "MetadataOutput.h"

#include "Decoder.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace cam {

MetadataOutput::MetadataOutput(QObject* parent)
    : QObject(parent), self_(std::make_shared<QPointer<MetadataOutput>>(this)) {}

MetadataOutput::~MetadataOutput() = default;

void MetadataOutput::captureFrame(const QImage& frame) {
    if (reading_) {
        ++dropped_;
        return;
    }
    reading_ = true;
    // The read remembers the generation it began in. If dropPending raises 4 to 5 meanwhile,
    // finishReading withholds the codes but still clears reading_, so the next frame can be taken.
    const quint64 generation = generation_;
    // Everything the reader needs travels by value; the output itself is touched only back on
    // the main thread, and only while it still exists.
    QThreadPool::globalInstance()->start(
        [frame, rect = rect_, kinds = kinds_, generation, self = self_] {
            std::optional<MetadataObject> found = decodeFrame(frame, rect, kinds);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, generation, found = std::move(found)] {
                    if (MetadataOutput* output = self->data()) {
                        output->finishReading(generation, found);
                    }
                },
                Qt::QueuedConnection);
        });
}

void MetadataOutput::dropPending() {
    ++generation_;
}

void MetadataOutput::finishReading(quint64 generation, const std::optional<MetadataObject>& found) {
    reading_ = false;
    ++read_;
    if (found && generation == generation_) {
        if (MetadataOutputObjectsDelegate* delegate = delegate_.get()) {
            delegate->captureOutputDidOutputMetadataObjects(this, {*found});
        }
    }
    emit frameRead();
}

}  // namespace cam
