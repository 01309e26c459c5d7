// The process-wide table of tickets: 32-bit references made of a slot and its generation.
#include "PMTicketTable.h"
#include <memory>
#include <vector>

namespace pm {
namespace {

// A reference is (generation << 16) | (slot + 1): never 0, always a positive
// 32-bit value, and a stale reference to a reused slot no longer matches.
constexpr uint32_t kSlotBits = 16;
constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
// The low half holds slot + 1, so 65535 slots use the values 1 to 65535 and a low half of 0 is
// left to mean no slot.
constexpr uint32_t kMaxSlots = kSlotMask;
// Fifteen bits keep generation << 16 within 0x7FFFFFFF, the largest value FindTicketLocked
// accepts.
constexpr uint32_t kGenerationMask = 0x7FFF;

struct Slot {
  // Held by pointer, so a Ticket* from FindTicketLocked survives growth of the slot vector and
  // stays good until the ticket is erased.
  std::unique_ptr<Ticket> ticket;
  uint32_t generation = 0;
};

struct Table {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  CFIndex live = 0;
};

Table& TheTable() {
  static Table* table = new Table;  // lives as long as the process
  return *table;
}

uintptr_t ReferenceValue(PMTicketRef ticket) { return reinterpret_cast<uintptr_t>(ticket); }

}  // namespace

std::mutex& TicketTableMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

Ticket* FindTicketLocked(PMTicketRef ticket) {
  const uintptr_t value = ReferenceValue(ticket);
  if (value == 0 || value > 0x7FFFFFFFu) return nullptr;
  const uint32_t slotNumber = static_cast<uint32_t>(value & kSlotMask);
  const uint32_t generation = static_cast<uint32_t>(value >> kSlotBits);
  Table& table = TheTable();
  if (slotNumber == 0 || slotNumber > table.slots.size()) return nullptr;
  Slot& slot = table.slots[slotNumber - 1];
  // Erasing leaves the generation as it was, so only the empty ticket pointer rejects a released
  // reference until the slot is reused.
  if (!slot.ticket || slot.generation != generation) return nullptr;
  return slot.ticket.get();
}

PMTicketRef InsertTicketLocked(Ticket&& ticket) {
  Table& table = TheTable();
  uint32_t index;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    // Returns before the move below, so the caller's ticket is untouched when the table is full.
    if (table.slots.size() >= kMaxSlots) return nullptr;
    index = static_cast<uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  Slot& slot = table.slots[index];
  // Runs from 1 to 32767 and back to 1 (32767 % 32767 + 1), skipping the 0 of an unused slot. The
  // first ticket in slot 0 gets reference 0x10001.
  slot.generation = (slot.generation % kGenerationMask) + 1;
  slot.ticket = std::make_unique<Ticket>(std::move(ticket));
  ++table.live;
  const uintptr_t value = (uintptr_t{slot.generation} << kSlotBits) | (index + 1);
  return reinterpret_cast<PMTicketRef>(value);
}

void EraseTicketLocked(PMTicketRef ticket) {
  // A repeated erase must stop here: pushing the index twice would give two later tickets the same
  // slot.
  if (FindTicketLocked(ticket) == nullptr) return;
  Table& table = TheTable();
  const uint32_t index = static_cast<uint32_t>(ReferenceValue(ticket) & kSlotMask) - 1;
  table.slots[index].ticket.reset();
  table.freeSlots.push_back(index);
  --table.live;
}

CFIndex LiveTicketCountLocked() { return TheTable().live; }

}  // namespace pm
