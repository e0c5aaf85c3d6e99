// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TKV_CAIRO_CAIROSURFACE_H
#define TKV_CAIRO_CAIROSURFACE_H

#include <cairo.h>

#include <string>

// A cairo surface and its context, released together.
class TCairoSurface
{
public:
    // Takes the surface's reference.
    explicit TCairoSurface(cairo_surface_t* surface)
        : m_surface(surface),
          m_cr(cairo_create(surface))
    {
    }
    ~TCairoSurface()
    {
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    TCairoSurface(const TCairoSurface&) = delete;
    TCairoSurface& operator=(const TCairoSurface&) = delete;

    cairo_surface_t* Surface() const { return m_surface; }
    cairo_t* Context() const { return m_cr; }
    bool IsOk() const
    {
        return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS &&
               cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
    }

private:
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// A cairo write function that appends to the std::string given as closure.
inline cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

#endif
