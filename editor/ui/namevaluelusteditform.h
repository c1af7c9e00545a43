#pragma once
// A name=value table with unique names: rows may be edited, added and deleted.

#include <QDialog>

#include <string>
#include <vector>

class QTableWidget;

namespace kastro {

class TNameValueLustEditForm : public QDialog {
    Q_OBJECT

public:
    explicit TNameValueLustEditForm(QWidget* parent = nullptr);

    void SetLines(const std::vector<std::string>& lines);
    // Lines name=value in table order.
    std::vector<std::string> Lines() const;
    QTableWidget* Table() const { return ValueListEditor1; }
    // Refused, with a message, while two rows share a name.
    void done(int result) override;

private:
    QTableWidget* ValueListEditor1 = nullptr;
};

} // namespace kastro
