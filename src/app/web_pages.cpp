#include "app/web_pages.h"

#include <QLibrary>
#include <memory>

#include "ui/web_page_entry.h"

namespace qinglan {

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
      // Never unloaded: its pages live as long as their windows.
      QLibrary library(plugin->file);
      plugin->entry = reinterpret_cast<WebPageEntry>(library.resolve(kWebPageEntry));
    }
    return plugin->entry ? plugin->entry(parent, name, geometry, address) : nullptr;
  };
}

}  // namespace qinglan
