#include "ui/image_decode.h"

#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

#include <QFile>
#include <QGuiApplication>

#include "ui/resource_paths.h"

namespace qinglan {
namespace {

// Larger pictures than any backdrop or cloud layer are refused rather than
// letting a bad file ask for gigabytes.
constexpr unsigned long kMaxPixels = 16UL * 1024 * 1024;

bool isPng(const QByteArray& b) {
  return b.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(b.data()), 0, 8) == 0;
}
bool isJpeg(const QByteArray& b) {
  return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
         static_cast<unsigned char>(b[2]) == 0xFF;
}

QImage decodePng(const QByteArray& bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.constData(), static_cast<size_t>(bytes.size()))) return {};
  if (static_cast<unsigned long>(image.width) * image.height > kMaxPixels) {
    png_image_free(&image);
    return {};
  }
  // BGRA in memory is QImage's ARGB32 on a little-endian machine.
  image.format = PNG_FORMAT_BGRA;
  QImage out(static_cast<int>(image.width), static_cast<int>(image.height), QImage::Format_ARGB32);
  if (out.isNull()) {
    png_image_free(&image);
    return {};
  }
  if (!png_image_finish_read(&image, nullptr, out.bits(), static_cast<png_int_32>(out.bytesPerLine()), nullptr)) {
    png_image_free(&image);
    return {};
  }
  out.convertTo(QImage::Format_ARGB32_Premultiplied);  // in place
  return out;
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void onJpegError(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(error->jump, 1);
}

void ignoreJpegMessage(j_common_ptr) {}

// Where the decoded rows go: asked for once the size is known.
struct JpegTarget {
  unsigned char* (*allocate)(void* owner, int width, int height, std::size_t& stride);
  void* owner;
};

// Only plain locals live in this frame, so the jump out of libjpeg on an
// error skips no destructor. Rows arrive as 32-bit BGRA with A = 0xFF, which
// is QImage's RGB32 on a little-endian machine: no conversion afterwards.
bool decodeJpegInto(const unsigned char* data, unsigned long size, JpegTarget target) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = onJpegError;
  error.manager.output_message = ignoreJpegMessage;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_EXT_BGRA;  // the fourth byte 0xFF, as RGB32 wants
  if (static_cast<unsigned long>(info.image_width) * info.image_height > kMaxPixels) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  std::size_t stride = 0;
  unsigned char* pixels =
      target.allocate(target.owner, static_cast<int>(info.output_width), static_cast<int>(info.output_height), stride);
  if (pixels == nullptr) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

QImage decodeJpeg(const QByteArray& bytes) {
  QImage out;
  JpegTarget target{[](void* owner, int width, int height, std::size_t& stride) -> unsigned char* {
                      QImage& image = *static_cast<QImage*>(owner);
                      image = QImage(width, height, QImage::Format_RGB32);
                      if (image.isNull()) return nullptr;
                      stride = static_cast<std::size_t>(image.bytesPerLine());
                      return image.bits();
                    },
                    &out};
  if (!decodeJpegInto(reinterpret_cast<const unsigned char*>(bytes.constData()),
                      static_cast<unsigned long>(bytes.size()), target))
    return {};
  return out;
}

}  // namespace

QImage decodeImage(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  if (isPng(bytes)) return decodePng(bytes);
  if (isJpeg(bytes)) return decodeJpeg(bytes);
  QImage other = QImage::fromData(bytes);
  if (static_cast<unsigned long>(other.width()) * static_cast<unsigned long>(other.height()) > kMaxPixels) return {};
  return other;
}

QString twicePath(const QString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (dot <= slash) return path + QStringLiteral("@2x");
  return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

qreal screenPixelRatio() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }

namespace {

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QImage loadPictureFile(const QString& path, qreal screenRatio) {
  if (screenRatio > 1.0) {
    QImage large = decodeImage(readFile(twicePath(path)));
    if (!large.isNull()) {
      large.setDevicePixelRatio(2.0);
      return large;
    }
  }
  return decodeImage(readFile(path));
}

QImage loadResourceImage(const QString& runDir, const QString& relativePath) {
  return loadPictureFile(ResourcePaths(runDir).path(relativePath));
}

}  // namespace qinglan
