#include "gdi/objects.h"

#include <array>
#include <cstdint>
#include <vector>

#include "gdi/dc.h"
#include "gdi/kinds.h"
#include "w32/gdi.h"

namespace plat::gdi {
namespace {

// A handle is (generation << 16) | (index + 1): a stale handle of a reused slot does not
// match, and no handle value falls in 1..0xFFFF where brush values of system colours live.
constexpr std::uint32_t kMaxSlots = 0xFFFE;
constexpr std::uint32_t kGenerationLimit = 0x7FFF;

struct Slot {
    std::unique_ptr<GdiObject> object;
    std::uint32_t generation = 1;
    int selections = 0;
    bool deleted = false;
    bool stock = false;
};

// The stock objects have slots of their own, the ids' and then the default bitmap's, so
// that their handles are the same in every run, before and after a reset, as the
// system's are in every process. Each is made when its handle is first looked at.
constexpr int kStockCount = 18;
constexpr std::uint32_t kDefaultBitmapSlot = kStockCount;
constexpr std::uint32_t kStockSlots = kStockCount + 1;
constexpr std::uint32_t kStockGeneration = 1;

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(kStockSlots);
    std::vector<std::uint32_t> freeSlots;
    std::array<StockObjectMaker, kStockCount> makers{};
};

Table& TheTable() {
    static Table table;
    return table;
}

HGDIOBJ HandleOf(std::uint32_t index, std::uint32_t generation) {
    return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>((generation << 16) | (index + 1)));
}

std::unique_ptr<GdiObject> StockBrush(bool hollow, COLORREF colour) {
    auto brush = std::make_unique<Brush>();
    brush->hollow = hollow;
    brush->colour = colour;
    return brush;
}

std::unique_ptr<GdiObject> StockPen(bool hollow, COLORREF colour) {
    auto pen = std::make_unique<Pen>();
    pen->hollow = hollow;
    pen->colour = colour;
    return pen;
}

std::unique_ptr<GdiObject> BuiltInStock(int id) {
    switch (id) {
        case WHITE_BRUSH:
            return StockBrush(false, RGB(255, 255, 255));
        case LTGRAY_BRUSH:
            return StockBrush(false, RGB(192, 192, 192));
        case GRAY_BRUSH:
            return StockBrush(false, RGB(128, 128, 128));
        case DKGRAY_BRUSH:
            return StockBrush(false, RGB(64, 64, 64));
        case BLACK_BRUSH:
            return StockBrush(false, RGB(0, 0, 0));
        case NULL_BRUSH:
            return StockBrush(true, 0);
        case WHITE_PEN:
            return StockPen(false, RGB(255, 255, 255));
        case BLACK_PEN:
            return StockPen(false, RGB(0, 0, 0));
        case NULL_PEN:
            return StockPen(true, 0);
        default:
            return nullptr;
    }
}

std::unique_ptr<GdiObject> MakeStockObject(std::uint32_t index) {
    if (index == kDefaultBitmapSlot) {
        auto bitmap = std::make_unique<Bitmap>();
        bitmap->surface = Surface(1, 1, 0);
        bitmap->monochrome = true;
        return bitmap;
    }
    const StockObjectMaker maker = TheTable().makers[index];
    return maker != nullptr ? maker() : BuiltInStock(static_cast<int>(index));
}

Slot* SlotOf(HGDIOBJ handle) {
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value > 0xFFFFFFFFu) {
        return nullptr;
    }
    std::uint32_t low = value & 0xFFFFu;
    std::uint32_t generation = static_cast<std::uint32_t>(value >> 16);
    Table& table = TheTable();
    if (low == 0 || low > table.slots.size()) {
        return nullptr;
    }
    Slot& slot = table.slots[low - 1];
    if (slot.generation != generation) {
        return nullptr;
    }
    if (slot.object == nullptr && low - 1 < kStockSlots) {
        slot.object = MakeStockObject(low - 1);
        slot.stock = true;
    }
    return slot.object != nullptr ? &slot : nullptr;
}

void FreeSlot(HGDIOBJ handle, Slot& slot) {
    Table& table = TheTable();
    slot.object.reset();
    slot.selections = 0;
    slot.deleted = false;
    slot.stock = false;
    slot.generation = slot.generation >= kGenerationLimit ? 1 : slot.generation + 1;
    table.freeSlots.push_back((reinterpret_cast<std::uintptr_t>(handle) & 0xFFFFu) - 1);
}

}  // namespace

HGDIOBJ RegisterObject(std::unique_ptr<GdiObject> object) {
    if (object == nullptr) {
        return nullptr;
    }
    Table& table = TheTable();
    std::uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        if (table.slots.size() >= kMaxSlots) {
            return nullptr;
        }
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    Slot& slot = table.slots[index];
    slot.object = std::move(object);
    return HandleOf(index, slot.generation);
}

GdiObject* LookupObject(HGDIOBJ handle) {
    Slot* slot = SlotOf(handle);
    return slot != nullptr ? slot->object.get() : nullptr;
}

bool IsStockObject(HGDIOBJ handle) {
    Slot* slot = SlotOf(handle);
    return slot != nullptr && slot->stock;
}

void SetStockObjectMaker(int id, StockObjectMaker make) {
    if (id >= 0 && id < kStockCount) {
        TheTable().makers[id] = make;
    }
}

void NoteSelected(HGDIOBJ handle) {
    if (Slot* slot = SlotOf(handle)) {
        ++slot->selections;
    }
}

void NoteDeselected(HGDIOBJ handle) {
    Slot* slot = SlotOf(handle);
    if (slot == nullptr || slot->selections == 0) {
        return;
    }
    --slot->selections;
    if (slot->selections == 0 && slot->deleted) {
        FreeSlot(handle, *slot);
    }
}

bool IsSelected(HGDIOBJ handle) {
    Slot* slot = SlotOf(handle);
    return slot != nullptr && slot->selections > 0;
}

std::unique_ptr<GdiObject> TakeObject(HGDIOBJ handle) {
    Slot* slot = SlotOf(handle);
    if (slot == nullptr) {
        return nullptr;
    }
    std::unique_ptr<GdiObject> object = std::move(slot->object);
    FreeSlot(handle, *slot);
    return object;
}

HBITMAP DefaultBitmap() {
    return static_cast<HBITMAP>(HandleOf(kDefaultBitmapSlot, kStockGeneration));
}

void ResetObjectTable() {
    TheTable() = Table{};
}

}  // namespace plat::gdi

using namespace plat::gdi;

HGDIOBJ WINAPI GetStockObject(int id) {
    if (id < 0 || id >= kStockCount) {
        return nullptr;
    }
    HGDIOBJ handle = HandleOf(static_cast<std::uint32_t>(id), kStockGeneration);
    return SlotOf(handle) != nullptr ? handle : nullptr;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    Slot* slot = SlotOf(object);
    if (slot == nullptr || slot->object->Kind() == ObjectKind::Dc) {
        return FALSE;
    }
    if (slot->stock) {
        return TRUE;
    }
    if (slot->selections > 0) {
        // Freed when the last device context lets go of it.
        slot->deleted = true;
        return TRUE;
    }
    FreeSlot(object, *slot);
    return TRUE;
}

int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    Slot* slot = SlotOf(object);
    if (slot == nullptr || size < 0 || (buffer != nullptr && size == 0)) {
        return 0;
    }
    return slot->object->Describe(size, buffer);
}

DWORD WINAPI GetObjectType(HGDIOBJ object) {
    GdiObject* found = LookupObject(object);
    if (found == nullptr) {
        return 0;
    }
    switch (found->Kind()) {
        case ObjectKind::Pen:
            return OBJ_PEN;
        case ObjectKind::Brush:
            return OBJ_BRUSH;
        case ObjectKind::Bitmap:
            return OBJ_BITMAP;
        case ObjectKind::Region:
            return OBJ_REGION;
        case ObjectKind::Font:
            return OBJ_FONT;
        case ObjectKind::Dc:
            return static_cast<DeviceContext*>(found)->dcKind == DcKind::Memory ? OBJ_MEMDC
                                                                                : OBJ_DC;
    }
    return 0;
}
