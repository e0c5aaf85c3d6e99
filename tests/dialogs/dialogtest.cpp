// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogtest.h"

#include "dialogs/climatedialog.h"
#include "dialogs/layerdialog.h"
#include "dialogs/layersdialog.h"
#include "app/frame.h"
#include "document/document.h"
#include "guitest.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstring>

namespace dlgtest {

const char* const kInputError = "Fehlerhafte Eingabe!";

void ExpectFieldMessage(const SeenMessage& seen, const char* caption, const char* fieldName,
                        wxWindow* field)
{
    EXPECT_EQ(seen.count, 1);
    const std::string message = S(seen.message);
    EXPECT_EQ(message.rfind(std::string(kInputError) + "\n\n", 0), 0u) << message;
    EXPECT_NE(message.find(std::string(fieldName) + ": "), std::string::npos) << message;
    EXPECT_NE(message.find("Zulässig: "), std::string::npos) << message;
    EXPECT_EQ(S(seen.caption), caption);
    EXPECT_TRUE(seen.style & wxOK);
    EXPECT_TRUE(seen.style & wxICON_EXCLAMATION);
    EXPECT_EQ(wxWindow::FindFocus(), field) << "the focus is not in the faulty field";
}

void SaveScreenshot(wxWindow* top, const char* name)
{
    wxString dir;
    if (!wxGetEnv("TKV_TEST_SHOT_DIR", &dir))
        return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // With the window manager's frame around the dialog, where there is one.
    const wxRect r = top->GetScreenRect().Inflate(8, 30).Intersect(
        wxRect(wxPoint(0, 0), wxScreenDC().GetSize()));
    // The window manager maps and the toolkit paints in their own time: a
    // second at least, then the same pixels twice a tenth of a second apart.
    wxBitmap shot(r.GetSize());
    wxImage last;
    for (int i = 0; i < 50; ++i) {
        {
            wxMemoryDC memory(shot);
            wxScreenDC screen;
            memory.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
        }
        wxImage now = shot.ConvertToImage();
        if (i >= 10 && memcmp(now.GetData(), last.GetData(), r.width * r.height * 3) == 0)
            break;
        last = now;
        wxMilliSleep(100);
        Pump();
    }
    wxString file = wxString::FromUTF8(name);
    file.Replace(" ", "_");
    shot.SaveFile(dir + "/" + file + ".png", wxBITMAP_TYPE_PNG);
}

wxString U8(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

std::string S(const wxString& s)
{
    return std::string(s.utf8_str());
}

void Pump()
{
    tkvtest::Pump();
}

wxWindow* MainFrame()
{
    return tkvtest::Frame();
}

TComponent* Component()
{
    TDocument* doc = tkvtest::Document();
    return doc ? doc->GetComponent() : nullptr;
}

bool DocumentModified()
{
    TDocument* doc = tkvtest::Document();
    return doc && doc->IsModified();
}

void ResetComponent(const std::vector<LayerValues>& layers)
{
    TComponent* c = Component();
    ASSERT_NE(c, nullptr);
    c->SetValid(false);
    c->SetType(0);
    c->SetInsideTemp(0.0);
    c->SetOutsideTemp(0.0);
    c->SetInsideHumidity(0.0);
    c->SetOutsideHumidity(0.0);
    c->SetRsi(0.0);
    c->SetRse(0.0);
    TLayerList list;
    for (const LayerValues& v : layers)
        list.Insert(list.GetCount(), TLayer(v.thickness, v.lambda, U8(v.material), v.muMin, v.muMax));
    c->SetLayers(list);
    tkvtest::Document()->Modify(false);
}

TLayersDialog* OpenLayersDialog()
{
    auto* d = new TLayersDialog(MainFrame(), tkvtest::Document(), "Schichten des Bauteils", wxPoint(100, 100),
                                wxSize(600, 400));
    d->Show(true);
    Pump();
    return d;
}

TClimateDialog* OpenClimateDialog()
{
    auto* d = new TClimateDialog(MainFrame(), tkvtest::Document(), "Umgebungsbedingungen", wxPoint(100, 100),
                                 wxSize(600, 400));
    d->Show(true);
    Pump();
    return d;
}

namespace {

template <class T> std::vector<T*> OpenOf()
{
    std::vector<T*> found;
    for (wxWindow* w : wxTopLevelWindows) {
        T* d = dynamic_cast<T*>(w);
        if (d && !wxPendingDelete.Member(d))
            found.push_back(d);
    }
    return found;
}

} // namespace

std::vector<TLayersDialog*> OpenLayersDialogs()
{
    return OpenOf<TLayersDialog>();
}

std::vector<TLayerDialog*> OpenLayerDialogs()
{
    return OpenOf<TLayerDialog>();
}

std::vector<TClimateDialog*> OpenClimateDialogs()
{
    return OpenOf<TClimateDialog>();
}

void CloseAllDialogs()
{
    for (TLayerDialog* d : OpenLayerDialogs())
        d->Close(true);
    for (TLayersDialog* d : OpenLayersDialogs())
        d->Close(true);
    for (TClimateDialog* d : OpenClimateDialogs())
        d->Close(true);
    Pump();
}

wxButton* Button(wxWindow* dialog, int id)
{
    return dynamic_cast<wxButton*>(dialog->FindWindow(id));
}

void Click(wxWindow* dialog, int id)
{
    wxButton* b = Button(dialog, id);
    ASSERT_NE(b, nullptr) << "no button " << id;
    ASSERT_TRUE(b->IsEnabled()) << "button \"" << S(b->GetLabel()) << "\" is disabled";
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(b);
    b->ProcessWindowEvent(event);
    Pump();
}

namespace {

wxKeyEvent KeyEvent(int keyCode, int modifiers)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    event.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    event.SetAltDown((modifiers & wxMOD_ALT) != 0);
    return event;
}

} // namespace

int AcceleratorCommand(wxWindow* dialog, int keyCode, int modifiers)
{
    wxAcceleratorTable* table = dialog->GetAcceleratorTable();
    if (!table || !table->IsOk())
        return -1;
    return table->GetCommand(KeyEvent(keyCode, modifiers));
}

void Accelerator(wxWindow* dialog, int keyCode, int modifiers)
{
    const int command = AcceleratorCommand(dialog, keyCode, modifiers);
    ASSERT_NE(command, -1) << "no accelerator for key " << keyCode;
    // As the toolkit delivers it: a menu command, then a button command when
    // nobody took the menu command.
    wxCommandEvent menu(wxEVT_MENU, command);
    menu.SetEventObject(dialog);
    if (!dialog->ProcessWindowEvent(menu)) {
        wxCommandEvent button(wxEVT_BUTTON, command);
        button.SetEventObject(dialog);
        dialog->ProcessWindowEvent(button);
    }
    Pump();
}

void TypeKey(wxWindow* focus, int keyCode, int modifiers)
{
    wxWindow* top = wxGetTopLevelParent(focus);
    top->Raise();
    focus->SetFocus();
    Pump();
    // Without a window manager the pointer decides where keys go.
    wxUIActionSimulator sim;
    const wxRect r = top->GetScreenRect();
    sim.MouseMove(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + 3);
    Pump();
    focus->SetFocus();
    Pump();
    sim.KeyDown(keyCode, modifiers);
    sim.KeyUp(keyCode, modifiers);
    Pump();
}

void PressKeyIn(wxWindow* top, int keyCode, int modifiers)
{
    wxUIActionSimulator sim;
    const wxRect r = top->GetScreenRect();
    sim.MouseMove(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + 3);
    Pump();
    sim.KeyDown(keyCode, modifiers);
    sim.KeyUp(keyCode, modifiers);
    Pump();
}

void Type(wxTextCtrl* text, const char* utf8)
{
    text->SetValue(U8(utf8));
}

void DialogTest::SetUp()
{
    ASSERT_NE(Component(), nullptr);
    ASSERT_NE(MainFrame(), nullptr);
    ResetComponent();
}

void DialogTest::TearDown()
{
    CloseAllDialogs();
    EXPECT_TRUE(OpenLayersDialogs().empty());
    EXPECT_TRUE(OpenLayerDialogs().empty());
    EXPECT_TRUE(OpenClimateDialogs().empty());
    EXPECT_TRUE(MainFrame()->IsEnabled()) << "a closed dialog left the main frame disabled";
}

} // namespace dlgtest
