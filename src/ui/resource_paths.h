#pragma once
// Where resources live: every path is relative to the run directory and
// starts with 资源. The old backslash form ("\资源\背景\x.jpg") is accepted
// and turned into "资源/背景/x.jpg".

#include <QByteArray>
#include <QString>

namespace qinglan {

// "\资源\背景\x.jpg", "/资源/背景/x.jpg" and "资源/背景/x.jpg" all give the last.
QString normalizedResourcePath(const QString& relativePath);

class ResourcePaths {
 public:
  explicit ResourcePaths(QString runDir) : runDir_(std::move(runDir)) {}

  const QString& runDir() const { return runDir_; }
  // The absolute file path of a relative resource path.
  QString path(const QString& relativePath) const;
  bool exists(const QString& relativePath) const;
  // The file's bytes; empty for a missing or unreadable file.
  QByteArray read(const QString& relativePath) const;

  // Paths used by the shell. A backdrop's name may come from outside: one
  // that is not a plain file name gives the empty path (no picture).
  static QString backdrop(const QString& name, bool animated);
  static QString ordinaryBackdrop(int n) { return QStringLiteral("资源/背景/背景_%1.jpg").arg(n); }

 private:
  QString runDir_;
};

}  // namespace qinglan
