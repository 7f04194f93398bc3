#include "ui/resource_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/outside_path.h"

namespace qinglan {

QString normalizedResourcePath(const QString& relativePath) {
  QString path = relativePath;
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
  return path;
}

QString ResourcePaths::backdrop(const QString& name, bool animated) {
  const auto path = fileInFolder("资源/背景", name.toStdString(), animated ? ".gif" : ".jpg");
  return path ? QString::fromStdString(*path) : QString();
}

QString ResourcePaths::path(const QString& relativePath) const {
  return QDir(runDir_).filePath(normalizedResourcePath(relativePath));
}

bool ResourcePaths::exists(const QString& relativePath) const { return QFileInfo(path(relativePath)).isFile(); }

QByteArray ResourcePaths::read(const QString& relativePath) const {
  QFile file(path(relativePath));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace qinglan
