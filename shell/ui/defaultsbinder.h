#pragma once
// Builds the program defaults dialog's controls, each bound to one field of the
// defaults record: a control writes its field the moment the user changes it, and
// Fill shows every field again (without writing anything back).

#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kastro {

class TIntegerEdit;

class TDefaultsBinder {
public:
    // Starts a page: its controls go into columns placed side by side.
    void StartPage(QWidget* page);
    // Closes the last column of the page (StartPage does it for the page before).
    void EndPage();
    void NewColumn();
    // A titled group in the current column; rows go into it until EndGroup.
    QGroupBox* Group(const char* name, const char* caption);
    void EndGroup();

    // Whole-number edits of int and float fields; floats are shown rounded.
    TIntegerEdit* Int(const char* name, const char* caption, std::int32_t& field, int min, int max, int step = 1);
    TIntegerEdit* Int(const char* name, const char* caption, float& field, int min, int max, int step = 1);
    // A whole-number edit showing and storing a value through the two functions.
    TIntegerEdit* Int(const char* name, const char* caption, std::function<int()> get, std::function<void(int)> set,
                      int min, int max);
    QCheckBox* Check(const char* name, const char* caption, bool& field);
    // Edits with the number filter of gaps and insets, shown in the general form with
    // five significant digits; `single` keeps the stored value at 32-bit precision.
    QLineEdit* Number(const char* name, const char* caption, float& field);
    QLineEdit* Number(const char* name, const char* caption, double& field, bool single);
    // A text edit; the field takes the text only when the user types.
    QLineEdit* Text(const char* name, const char* caption, std::string& field);
    // Radio buttons in a group whose checked index plus `offset` is the field.
    QButtonGroup* Choice(const char* name, const char* caption, std::initializer_list<const char*> items,
                         std::int32_t& field, int offset = 0);
    // A list whose item index is the field; Fill refills the items first.
    QComboBox* List(const char* name, const char* caption, std::int32_t& field,
                    std::function<QStringList()> items);
    QLabel* Label(const char* name, const char* text);
    QPushButton* Button(const char* name, const char* caption);
    void AddRow(const char* labelName, const char* caption, QWidget* control);
    void AddWidget(QWidget* widget);

    // A filler that runs with the others (writes blocked), and a rule that runs
    // after every fill and after every user change.
    void AddFiller(std::function<void()> filler);
    void AddRule(std::function<void()> rule);

    void Fill();
    void ApplyRules();
    bool Filling() const { return filling_; }
    QWidget* Parent() const;

private:
    QFormLayout* Rows();
    // Connects a user change to writing the field and then the rules.
    void Changed(const std::function<void()>& write);

    QWidget* page_ = nullptr;
    QBoxLayout* columns_ = nullptr;
    QBoxLayout* column_ = nullptr;
    QGroupBox* group_ = nullptr;
    QFormLayout* rows_ = nullptr;
    std::vector<std::function<void()>> fillers_;
    std::vector<std::function<void()>> rules_;
    bool filling_ = false;
};

} // namespace kastro
