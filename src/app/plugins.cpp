#include "app/plugins.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include "ui/plugins.h"
#include "ui/sound_player.h"

namespace qinglan {
namespace {

// The entry point of a plugin, looked up once; the library stays loaded
// (what it made lives on).
template <typename Entry>
Entry resolveOnce(const QString& file, const char* entryName) {
  QLibrary library(file);
  return reinterpret_cast<Entry>(library.resolve(entryName));
}

class PluginSoundPlayer final : public SoundPlayer {
 public:
  explicit PluginSoundPlayer(QString file) : file_(std::move(file)) {}

  bool play(const QString& file, const QString& alias, bool wait) override {
    SoundPlayer* player = loaded();
    return player && player->play(file, alias, wait);
  }
  bool stop(const QString& alias) override {
    // Nothing plays before the first sound: no need to load for a stop.
    return player_ && player_->stop(alias);
  }

 private:
  SoundPlayer* loaded() {
    if (!tried_) {
      tried_ = true;
      if (auto make = resolveOnce<SoundEntry>(file_, kSoundEntry)) player_.reset(make());
    }
    return player_.get();
  }

  QString file_;
  bool tried_ = false;
  std::unique_ptr<SoundPlayer> player_;
};

}  // namespace

WebPageFactory webPagesFromPlugin(const QString& pluginFile) {
  struct Plugin {
    QString file;
    bool tried = false;
    WebPageEntry entry = nullptr;
  };
  auto plugin = std::make_shared<Plugin>(Plugin{pluginFile});
  return [plugin](QWidget* parent, const QString& name, const QRect& geometry, const QString& address) -> QWidget* {
    if (!plugin->tried) {
      plugin->tried = true;
      plugin->entry = resolveOnce<WebPageEntry>(plugin->file, kWebPageEntry);
    }
    return plugin->entry ? plugin->entry(parent, name, geometry, address) : nullptr;
  };
}

std::unique_ptr<SoundPlayer> soundsFromPlugin(const QString& pluginFile) {
  return std::make_unique<PluginSoundPlayer>(pluginFile);
}

QString pluginBesideProgram(const char* fileName) {
  const QString folder = QCoreApplication::applicationDirPath();
  const QString beside = folder + QLatin1Char('/') + QLatin1String(fileName);
  if (QFileInfo::exists(beside)) return beside;
  return folder + QStringLiteral("/../lib/qinglan/") + QLatin1String(fileName);
}

}  // namespace qinglan
