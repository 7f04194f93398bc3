#pragma once
// What the embedded-browser plugin exports, and where the client finds it.

#include <QRect>
#include <QString>

class QWidget;

namespace qinglan {

// The plugin's file name beside the program.
inline constexpr const char* kWebPagePlugin = "libqinglan_web_pages.so";
// The exported function: qinglan::openWebPage.
inline constexpr const char* kWebPageEntry = "qinglanOpenWebPage";
using WebPageEntry = QWidget* (*)(QWidget* parent, const QString& name, const QRect& geometry, const QString& address);

}  // namespace qinglan
