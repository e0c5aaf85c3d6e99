#ifndef TKV_VIEW_PAGECANVAS_H
#define TKV_VIEW_PAGECANVAS_H

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <utility>
#include <vector>

class wxDC;

// A pen of the page: colour, width and solid or short-dashed.
struct TPagePen
{
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    int width = 1;
    bool dashed = false;

    bool operator==(const TPagePen& o) const
    {
        return red == o.red && green == o.green && blue == o.blue && width == o.width &&
               dashed == o.dashed;
    }
};

// A font of the page: point size (-1: the toolkit's default size) and weight;
// family default, style normal, no underline, no face name.
struct TPageFont
{
    int pointSize = -1;
    bool bold = false;
};

// What the page is drawn on. Coordinates come in as doubles and are
// truncated toward zero here, at the drawing call; a call with a coordinate
// that is not finite or lies far outside any page is left out, so nothing
// that is not a number reaches an integer conversion or the device.
class TPageCanvas
{
public:
    virtual ~TPageCanvas() = default;

    void Clear() { DoClear(); }
    void SetPen(const TPagePen& pen);
    void SetFont(const TPageFont& font);
    void DrawLine(double x1, double y1, double x2, double y2);
    // One polyline through the points; a point that cannot be drawn breaks
    // it, leaving out the two segments that meet there.
    void DrawLines(const std::vector<double>& x, const std::vector<double>& y);
    void DrawText(const wxString& text, double x, double y);
    void DrawEllipse(double x, double y, double width, double height);
    void DrawRectangle(double x, double y, double width, double height);

    // Extent a text would have in the given font; the current font stays.
    wxSize GetTextExtent(const wxString& text, const TPageFont& font)
    {
        return DoGetTextExtent(text, &font);
    }

    // Bounding box of everything drawn so far, texts by their extent.
    bool HasBounds() const { return m_hasBounds; }
    virtual wxRect GetBounds() const;

    // Coordinates beyond this magnitude are not drawn.
    static constexpr double kMaxCoord = 1.0e6;

protected:
    virtual void DoClear() = 0;
    virtual void DoSetPen(const TPagePen& pen) = 0;
    virtual void DoSetFont(const TPageFont& font) = 0;
    virtual void DoDrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DoDrawLines(const std::vector<wxPoint>& points) = 0;
    virtual void DoDrawText(const wxString& text, int x, int y) = 0;
    virtual void DoDrawEllipse(int x, int y, int width, int height) = 0;
    virtual void DoDrawRectangle(int x, int y, int width, int height) = 0;
    // Extent of a text in the given font, or in the current one for null.
    virtual wxSize DoGetTextExtent(const wxString& text, const TPageFont* font) = 0;
    // False where the device keeps the bounds of its texts itself, which
    // spares measuring every text twice.
    virtual bool MeasuresDrawnText() const { return true; }

private:
    void AddBounds(int x1, int y1, int x2, int y2);
    void FlushLines(std::vector<wxPoint>& run);

    int m_penWidth = 1;
    bool m_hasBounds = false;
    int m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
};

// Draws on a device context: screen, memory bitmap, printer or SVG file.
class TDCPageCanvas : public TPageCanvas
{
public:
    explicit TDCPageCanvas(wxDC& dc);

    wxRect GetBounds() const override;

protected:
    void DoClear() override;
    void DoSetPen(const TPagePen& pen) override;
    void DoSetFont(const TPageFont& font) override;
    void DoDrawLine(int x1, int y1, int x2, int y2) override;
    void DoDrawLines(const std::vector<wxPoint>& points) override;
    void DoDrawText(const wxString& text, int x, int y) override;
    void DoDrawEllipse(int x, int y, int width, int height) override;
    void DoDrawRectangle(int x, int y, int width, int height) override;
    wxSize DoGetTextExtent(const wxString& text, const TPageFont* font) override;
    bool MeasuresDrawnText() const override { return false; }

private:
    wxFont Font(const TPageFont& font);

    wxDC& m_dc;
    // The few fonts of one paint, made once each.
    std::vector<std::pair<TPageFont, wxFont>> m_fonts;
};

// One drawing call as recorded.
struct TPageOp
{
    enum Kind { Clear, Line, Lines, Text, Ellipse, Rectangle };
    Kind kind = Clear;
    int x1 = 0, y1 = 0; // line start, text position, box origin
    int x2 = 0, y2 = 0; // line end, box width and height
    wxString text;
    std::vector<wxPoint> points; // polyline
    TPagePen pen;   // pen in force
    TPageFont font; // font in force
    bool fontSet = false; // false: the device's initial font
};

// Keeps every call, with the pen and font in force, for looking at the page
// without a device. Text extents come from measureDc when one is given,
// otherwise from an estimate: charWidth units a character and 17 high at the
// default size, scaled with the point size (10 taken as the default).
class TRecordingPageCanvas : public TPageCanvas
{
public:
    explicit TRecordingPageCanvas(wxDC* measureDc = nullptr) : m_measureDc(measureDc) {}

    void SetCharWidth(int charWidth) { m_charWidth = charWidth; }
    const std::vector<TPageOp>& GetOps() const { return m_ops; }

protected:
    void DoClear() override;
    void DoSetPen(const TPagePen& pen) override { m_pen = pen; }
    void DoSetFont(const TPageFont& font) override;
    void DoDrawLine(int x1, int y1, int x2, int y2) override;
    void DoDrawLines(const std::vector<wxPoint>& points) override;
    void DoDrawText(const wxString& text, int x, int y) override;
    void DoDrawEllipse(int x, int y, int width, int height) override;
    void DoDrawRectangle(int x, int y, int width, int height) override;
    wxSize DoGetTextExtent(const wxString& text, const TPageFont* font) override;

private:
    TPageOp Op(TPageOp::Kind kind, int x1, int y1, int x2, int y2) const;

    wxDC* m_measureDc;
    std::vector<TPageOp> m_ops;
    TPagePen m_pen;
    TPageFont m_font;
    bool m_fontSet = false;
    int m_charWidth = 7;
};

#endif
