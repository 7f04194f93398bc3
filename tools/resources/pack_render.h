#pragma once
// Turns one manifest entry into the bytes of its file.

#include <QByteArray>
#include <QImage>
#include <optional>

#include "resources/pack_manifest.h"

namespace qinglan::resources {

// PNG without time or text chunks, JPEG at a fixed quality: the same picture
// always gives the same bytes.
std::optional<QByteArray> encodePicture(const QImage& image, const char* format);

// The file's bytes; nothing for a folder entry or when encoding fails.
std::optional<QByteArray> renderEntry(const PackEntry& entry);

}  // namespace qinglan::resources
