#pragma once
// What the shell's window tests share: screenshots, answering modal windows and a
// translator that reads the test Forms.lng.

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kastro {
class TTranslator;
}

namespace kastro::uitest {

// Runs the action on the next modal window once it is open (for exec()).
void OnNextModal(std::function<void(QWidget*)> action);

// A program folder whose language folder holds the test Forms.lng; a translator in
// mode 1 serves while it lives, and the program's own translator is back afterwards.
class TranslatedForms {
public:
    TranslatedForms();
    ~TranslatedForms();
    TranslatedForms(const TranslatedForms&) = delete;
    TranslatedForms& operator=(const TranslatedForms&) = delete;

private:
    std::string folder_;
    std::unique_ptr<TTranslator> saved_;
};

} // namespace kastro::uitest
