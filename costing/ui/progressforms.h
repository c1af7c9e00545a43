#pragma once
// Small progress windows that keep the program responsive while the optimiser runs: every
// update lets the program handle its pending events (repaints, timers, a stop command).

#include <QString>

#include <cstdint>
#include <memory>

class QLabel;
class QProgressBar;
class QWidget;

namespace kastro {

// One bar with a caption above it and "done/max" to its right, placed in an owner window.
class TSingleProgress {
public:
    // The controls go into a band of the owner from `top` down, named objectName.
    TSingleProgress(QWidget* owner, const QString& aName, int top, const QString& objectName);

    void setMax(int value);
    void DoProgress(int MaxValue, int current);
    void DoNormalProgress(int current);
    // By parts still to do: done = max - remaining.
    void DoProgressLeft(int64_t Preostalo);
    void SetNameText(const QString& text);
    QString GetNameText() const;

private:
    int fmax = 0;
    QWidget* band_;
    QProgressBar* fProgressBar;
    QLabel* NameLabel;
    QLabel* ValueLabel;
};

// A borderless window with one bar: inside the owner (along its top) or, without an
// owner, centred on the screen and on top. Shown at once; freeing it closes it.
class TSingleprogressForm {
public:
    TSingleprogressForm(QWidget* aOwner, const QString& text);
    virtual ~TSingleprogressForm();

    void DoProgress(int64_t Preostalo);
    void DoProgress(int MaxValue, int current);
    void DoNormalProgress(int current);
    TSingleProgress& Progress1() { return *fProgress1; }
    QWidget* Form() const { return fForm.get(); }

protected:
    TSingleprogressForm(QWidget* aOwner, int clientHeight);
    void CreateProgress1(const QString& caption, int top);
    static void ProcessMessages();

    std::unique_ptr<QWidget> fForm;
    std::unique_ptr<TSingleProgress> fProgress1;
};

// Two bars: the upper one (captioned) for the materials, the lower one for the parts.
class TDoubleprogressForm : public TSingleprogressForm {
public:
    TDoubleprogressForm(QWidget* aOwner, const QString& aName);
    ~TDoubleprogressForm() override;

    void DoProgress2(int current);
    TSingleProgress& Progress2() { return *fProgress2; }

private:
    std::unique_ptr<TSingleProgress> fProgress2;
};

} // namespace kastro
