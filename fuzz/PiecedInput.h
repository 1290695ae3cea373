#pragma once

// The input of a target that reads a stream whole and again in small pieces: a byte of the
// target's own, a byte giving how many piece sizes follow (1-4), the piece sizes (1-32 bytes
// each, used in turn), then the stream.
#include <QByteArrayView>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

struct PiecedInput {
    uint8_t own = 0;
    QByteArrayView stream;
    const uint8_t* sizes = nullptr;
    size_t sizeCount = 0;

    // Null when the input is too short to hold the framing.
    static std::optional<PiecedInput> from(const uint8_t* data, size_t size) {
        if (size < 2) {
            return std::nullopt;
        }
        const size_t count = data[1] % 4 + 1;
        if (size < 2 + count) {
            return std::nullopt;
        }
        return PiecedInput{data[0],
                           QByteArrayView(reinterpret_cast<const char*>(data + 2 + count),
                                          static_cast<qsizetype>(size - 2 - count)),
                           data + 2, count};
    }

    // The size of the piece numbered index, starting at offset at of the stream.
    qsizetype piece(size_t index, qsizetype at) const {
        return std::min<qsizetype>(sizes[index % sizeCount] % 32 + 1, stream.size() - at);
    }
};
