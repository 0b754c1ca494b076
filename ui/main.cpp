// Start-up: name the application, bring up the windowing system, create the window, run until it closes.
#include "ui/Unit1.h"

int main()
{
    TApplication Application;
    Application.SetTitle("ピタロ");
    Application.Initialize();
    Application.CreateForm(Form1);
    Application.Run();
    // Leaving main releases the application object, and with it the window.
}
