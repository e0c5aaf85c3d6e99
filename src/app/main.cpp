#include "app/app.h"

int main(int argc, char** argv)
{
    // Created here so the application object is linked in from the library.
    wxApp::SetInstance(new TApp);
    return wxEntry(argc, argv);
}
