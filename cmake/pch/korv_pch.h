// The headers most translation units of the project read: compiled once for all the
// libraries and once for all the tests (cmake/Korvane.cmake) instead of once per file.
// Only standard and Qt headers: a project header here would rebuild everything on
// each change of it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if __has_include(<QWidget>)
#include <QApplication>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QString>
#include <QTimer>
#include <QWidget>
#endif
