#pragma once
// The start question: a new project, load a project, or nothing.

#include <QDialog>

#include <cstdint>

class QPushButton;

namespace kastro {

class TUpitnik : public QDialog {
    Q_OBJECT
public:
    explicit TUpitnik(QWidget* parent = nullptr);

    // Shows the question modally: 0 nothing, 1 new project, 2 load a project.
    uint8_t StartOpcija();

    uint8_t whattodo = 0;
    QPushButton* Button1; // "Novi Projekt", the default
    QPushButton* Button2; // "Učitaj Projekt"
    QPushButton* Button3; // "Odustani"
};

} // namespace kastro
