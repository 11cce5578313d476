// KarvelP: draws the development of a truncated cone.

#include "app/form_main.h"
#include "platform/application.h"

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(FormMain);
    return Application->Run();
}
