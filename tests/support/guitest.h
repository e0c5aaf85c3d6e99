// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_TESTS_SUPPORT_GUITEST_H
#define TKV_TESTS_SUPPORT_GUITEST_H

// The shared GUI test harness: the real TApp is started before the tests run
// (one main frame, one empty document) and shut down after them. A wx
// assertion fails the running test; a modal dialog that no wxTEST_DIALOG
// expects fails it too and is answered with Cancel, so nothing hangs. Log
// messages (wxLogError and friends) are collected instead of shown.

#include <wx/arrstr.h>
#include <wx/string.h>

class TApp;
class TFrame;
class TDocument;

namespace tkvtest {

// Lets pending events, idle handlers and deferred window deletions run.
void Pump(int rounds = 5);

TApp& App();
// The main frame, or null once it was destroyed.
TFrame* Frame();
// The open document, or null.
TDocument* Document();

// Ends the running application state (closing documents without questions,
// destroying the frame, OnExit) and runs OnInit again: a fresh frame with one
// empty document. For tests that end the program.
void RestartApp();

// Log messages collected since the last ClearLog().
wxArrayString LogMessages();
wxString LogText(); // all of them, one a line
void ClearLog();

// Modal dialogs that reached the fallback hook (none was expected).
int UnexpectedDialogCount();

} // namespace tkvtest

#endif
