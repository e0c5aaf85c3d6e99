// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_APP_IDS_H
#define TKV_APP_IDS_H

// Command and window ids of the main frame. Own ids are small integers; the
// document commands use the framework's standard ids (wxID_NEW, wxID_SAVE,
// wxID_SAVEAS, wxID_EXIT, wxID_PRINT, wxID_PRINT_SETUP, wxID_PREVIEW).
enum
{
    ID_OPEN = 0,
    ID_LAYERS = 1,
    ID_CLIMATE = 2,
    ID_HELP = 3,
    ID_ABOUT = 4,
    ID_SIM_START = 5,
    ID_SIM_END = 6,
    ID_SIM_TIMER = 7,
    ID_TOOLBAR = 8,
    ID_TOOL_WATER = 15,
    ID_TOOL_SIMULATION = 16,
    ID_PROOF = 20,
    ID_VIEW_GRAPHICAL = 21,
    ID_VIEW_GLASER = 22,
    ID_EXPORT_PAGE = 23,
    ID_ZOOM_IN = 24,
    ID_ZOOM_OUT = 25,
    ID_ZOOM_FIT = 26,
    ID_ZOOM_100 = 27,
    ID_COPY_RESULTS = 28,
    ID_EXPORT_JSON = 29,
    ID_PROJECT = 30
};

#endif
