#ifndef TKV_APP_FRAME_H
#define TKV_APP_FRAME_H

#include <wx/docview.h>

class TCanvas;
class TClimateDialog;
class TLayersDialog;
class TView;
class wxHtmlHelpController;
class wxMenu;
class wxStatusBar;
class wxTextCtrl;
class wxTimer;
class wxToolBar;
class wxTimerEvent;

// The main window: menus, the toolbar with the simulation tools and
// parameter fields, the status bar and the drawing canvas. Every command it
// does not handle goes to the document manager.
class TFrame : public wxDocParentFrame
{
public:
    TFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
           const wxPoint& pos, const wxSize& size, long style);
    ~TFrame() override;

    TCanvas* CreateCanvas(wxView* view, wxFrame* parent);

    TCanvas* GetCanvas() const { return m_canvas; }
    wxMenu* GetEditMenu() const { return m_editMenu; }
    wxMenu* GetFileMenu() const { return m_fileMenu; }
    wxTimer* GetTimer() const { return m_timer; }
    wxHtmlHelpController* GetHelpController() const { return m_help; }
    int GetSimState() const { return m_simState; }

    // Takes ownership.
    void SetHelpController(wxHtmlHelpController* help);
    // Whether the help book was found when the controller was initialised.
    void SetHelpLoaded(bool loaded) { m_helpLoaded = loaded; }

    wxString GetSimStartTi() const;
    wxString GetSimStartTa() const;
    wxString GetSimStartRFi() const;
    wxString GetSimStartRFa() const;
    wxString GetSimStepT() const;
    wxString GetSimStepF() const;
    wxString GetSimLimitTi() const;
    wxString GetSimLimitTa() const;
    wxString GetSimLimitRFi() const;
    wxString GetSimLimitRFa() const;

    void OnOpen(wxCommandEvent& event);
    void OnLayers(wxCommandEvent& event);
    void OnClimate(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnExitCommand(wxCommandEvent& event);
    void OnToolEnter(wxCommandEvent& event);

    // The simulation run control.
    void OnStartSimulation(wxCommandEvent& event);
    void OnEndSimulation(wxCommandEvent& event);
    void OnSimulationTool(wxCommandEvent& event);
    void OnWaterTool(wxCommandEvent& event);
    void OnSimTimer(wxTimerEvent& event);

private:
    void BuildMenus();
    void BuildToolBar();
    TView* GetHoverView() const;
    void RequestRunStart();
    void RequestRunStop();

    TLayersDialog* m_layersDialog = nullptr;
    TClimateDialog* m_climateDialog = nullptr;
    int m_simState = 2;
    bool m_simBusy = false;
    wxToolBar* m_toolBar = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    wxDocManager* m_docManager;
    wxTimer* m_timer = nullptr;
    TCanvas* m_canvas = nullptr;
    wxHtmlHelpController* m_help = nullptr;
    bool m_helpLoaded = false;
    wxMenu* m_fileMenu = nullptr;
    wxMenu* m_editMenu = nullptr;

    wxTextCtrl* m_simStartTi = nullptr;
    wxTextCtrl* m_simStartTa = nullptr;
    wxTextCtrl* m_simStartRFi = nullptr;
    wxTextCtrl* m_simStartRFa = nullptr;
    wxTextCtrl* m_simStepT = nullptr;
    wxTextCtrl* m_simStepF = nullptr;
    wxTextCtrl* m_simLimitTi = nullptr;
    wxTextCtrl* m_simLimitTa = nullptr;
    wxTextCtrl* m_simLimitRFi = nullptr;
    wxTextCtrl* m_simLimitRFa = nullptr;

    wxDECLARE_EVENT_TABLE();
    wxDECLARE_NO_COPY_CLASS(TFrame);
};

#endif
