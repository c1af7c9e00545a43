#pragma once
// The program's main routine: the fixed order of start-up up to the message loop,
// and of shutdown after it. Each step is traced (see SetStartupTrace) under its
// number, "B1" to "B23".

#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TBrzoDoavanje;
class TForm1;
class TImageLisTForm;
class TLogoForm;
class TTestForm;
class TUpitnik;

struct TMainRoutineOptions {
    std::vector<std::string> Parameters; // the command line without the program name
    std::string ProgramFolder;           // the folder of the executable
    std::string LinkSocketPath;          // where links are taken; empty: none
    bool UserAlertWindows = true;        // messages as windows (else they stay with the log or a test)
};

class TMainRoutine {
public:
    explicit TMainRoutine(TMainRoutineOptions options);
    ~TMainRoutine();

    // Everything before the message loop; the main window is shown afterwards.
    void Start();
    // Everything after it: frees and saves in order.
    void Finish();

    TForm1* MainWindow() const { return form1_.get(); }
    // Alive from B7 to B17.
    TLogoForm* Splash() const { return splash_.get(); }
    TImageLisTForm* ImageLists() const { return imageLists_.get(); }
    // Hidden until asked for; alive for the whole run.
    TTestForm* TestForm() const { return testForm_.get(); }
    TBrzoDoavanje* QuickInsert() const { return quickInsert_.get(); }

private:
    void CreateWindows();
    void LoadProgramDefaults();
    void AskStartOption();

    TMainRoutineOptions options_;
    std::unique_ptr<TLogoForm> splash_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TTestForm> testForm_;
    std::unique_ptr<TImageLisTForm> imageLists_;
    std::unique_ptr<TBrzoDoavanje> quickInsert_;
    std::unique_ptr<TUpitnik> upitnik_;
    int startOption_ = 0;
};

} // namespace kastro
