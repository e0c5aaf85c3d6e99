// SPDX-License-Identifier: GPL-3.0-or-later
// "Projektangaben...": the project data of the shown component.

#include "app/frame.h"

#include "dialogs/projectdialog.h"
#include "document/document.h"

void TFrame::OnProject(wxCommandEvent&)
{
    EditProjectData(this, GetCurrentDocument());
    // Keys scroll the page again at once.
    FocusPage();
}
