// k10 asynchronous ticket operations.
#include <k10/k10.h>

#include "Engine.h"

using kcore::Engine;

// Checks, waits for, cancels and frees tickets by passing them to the engine after a null test.
K10Status NB_checkTicket(KorvellTicket ticket, float* percent, int32_t* word, int16_t* result) {
  // These take the place of outputs the caller left null, since the engine writes both without a
  // test.
  float ignoredPercent;
  int16_t ignoredResult;
  if (word) *word = 0;
  if (!ticket) return kKorvellParamErr;
  return Engine::Shared().CheckTicket(ticket, percent ? percent : &ignoredPercent, result ? result : &ignoredResult);
}

K10Status NB_block(KorvellTicket ticket) {
  if (!ticket) return kKorvellParamErr;
  return Engine::Shared().BlockTicket(ticket);
}

K10Status NB_cancel(KorvellTicket ticket) {
  if (!ticket) return kKorvellParamErr;
  return Engine::Shared().CancelTicket(ticket);
}

K10Status NB_destroy(KorvellTicket ticket) {
  if (!ticket) return kKorvellParamErr;
  // The worker must have ended before the block is freed, because ending a ticket writes into it.
  Engine::Shared().CancelTicket(ticket);
  Engine::Shared().Free(ticket);
  return kKorvellNoErr;
}
