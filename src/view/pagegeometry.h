#ifndef TKV_VIEW_PAGEGEOMETRY_H
#define TKV_VIEW_PAGEGEOMETRY_H

#include <wx/string.h>

#include <vector>

// Coordinates of the page as last laid out and drawn, in device units. The
// hover regions are taken from here.
struct TPageGeometry
{
    int left = 0;       // inner surface of the component
    int right = 0;      // outer surface
    int tempTop = 0;
    int tempBottom = 0;
    int vapTop = 0;
    int vapBottom = 0;
    int margin = 0;     // width of each surface air band
    int outerLeft = 0;  // left - margin
    int outerRight = 0; // right + margin

    std::vector<double> layerThickness; // n
    std::vector<wxString> layerNames;   // n
    std::vector<wxString> layerInfo;    // n
    std::vector<double> boundaryX;      // n+1
    std::vector<double> tempY;          // n+1
    std::vector<double> satX, satY;     // n+2
    std::vector<double> pointX, pointY; // 2n+1
    double zeroY = 0.0;
    double dewY = 0.0;
    int arrayLayers = 0; // layer count the arrays are sized for

    bool drawn = false;       // anything was drawn at the last paint
    bool curvesDrawn = false; // the diagrams' curves and markers (Ti != Ta)
};

#endif
