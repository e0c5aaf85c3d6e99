#ifndef TKV_APP_APP_H
#define TKV_APP_APP_H

#include <wx/app.h>

class TFrame;
class wxDocManager;

class TApp : public wxApp
{
public:
    TApp();

    bool OnInit() override;
    int OnExit() override;

    TFrame* GetFrame() const { return m_frame; }
    wxDocManager* GetDocManager() const { return m_docManager; }

private:
    TFrame* m_frame;
    wxDocManager* m_docManager;
};

wxDECLARE_APP(TApp);

#endif
