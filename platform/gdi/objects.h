// The GDI object table: brushes, pens, bitmaps, regions, fonts and device contexts behind
// 32-bit handle values of the layer, never pointers.
//
// Another area adds an object of its own kind (the text area's fonts) by deriving from
// GdiObject, returning its kind from Kind(), and registering it with RegisterObject; the
// table then selects, describes and deletes it like the built-in kinds.
#pragma once

#include <memory>

#include "w32/base.h"

namespace plat::gdi {

enum class ObjectKind { Pen, Brush, Bitmap, Region, Font, Dc };

class GdiObject {
  public:
    virtual ~GdiObject() = default;
    virtual ObjectKind Kind() const = 0;
    // GetObjectA: fills up to size bytes of buffer (or reports the full size when buffer is
    // null) and returns the bytes written; 0 for a kind that has no description.
    virtual int Describe(int size, void* buffer) const {
        (void)size;
        (void)buffer;
        return 0;
    }
};

// Takes ownership; returns null when the table is full or object is null.
HGDIOBJ RegisterObject(std::unique_ptr<GdiObject> object);

// The live object behind a handle, or null for a stale or foreign handle.
GdiObject* LookupObject(HGDIOBJ handle);

template <class T>
T* LookupObjectOf(HGDIOBJ handle, ObjectKind kind) {
    GdiObject* object = LookupObject(handle);
    return object != nullptr && object->Kind() == kind ? static_cast<T*>(object) : nullptr;
}

bool IsStockObject(HGDIOBJ handle);

// A stock object that another area makes (the stock fonts): the maker runs on the first
// GetStockObject of that id and the object then lives for the whole run.
using StockObjectMaker = std::unique_ptr<GdiObject> (*)();
void SetStockObjectMaker(int id, StockObjectMaker make);

// Selection bookkeeping of the device contexts: an object is freed only when it has been
// deleted and no device context holds it any more.
void NoteSelected(HGDIOBJ handle);
void NoteDeselected(HGDIOBJ handle);
bool IsSelected(HGDIOBJ handle);

// Removes an entry and hands its object back (device contexts are pooled this way).
std::unique_ptr<GdiObject> TakeObject(HGDIOBJ handle);

// The stock 1x1 monochrome bitmap that every new memory device context holds.
HBITMAP DefaultBitmap();

// Deletes every object, stock ones included, and forgets the stock makers: handles given
// out before are stale afterwards.
void ResetObjectTable();

}  // namespace plat::gdi
