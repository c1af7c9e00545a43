#pragma once
// The install programs show the user's messages as message boxes.

#include "foundation/useralerts.h"

#include <QMessageBox>

namespace kastro::install {

inline void InstallMessageBoxes()
{
    SetMessageHandler([](const std::string& message) {
        QMessageBox::information(nullptr, QString(), QString::fromStdString(message));
    });
}

} // namespace kastro::install
