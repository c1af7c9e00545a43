#pragma once
// Saves a window's picture where the developer looks at it.

#include <QWidget>

#include <filesystem>
#include <string>

namespace kastro::test {

inline bool SaveScreenshot(QWidget& window, const std::string& name)
{
    std::filesystem::create_directories(KASTRO_SCREENSHOTS);
    return window.grab().save(QString::fromStdString(std::string(KASTRO_SCREENSHOTS) + "/" + name + ".png"));
}

} // namespace kastro::test
