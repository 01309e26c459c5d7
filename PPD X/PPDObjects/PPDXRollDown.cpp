// PPDXRollDown: a group with its own (non-owning) collection of controls.
#include "PPDXRollDown.h"

#include "PPDXControls.h"

// Gives each roll-down its own controls collection, made empty by whichever constructor runs and
// deleted with it; Save writes the element's items and the kind mark but not the member controls.
PPDXRollDown::PPDXRollDown() : mControls(new PPDXControls) {}

PPDXRollDown::PPDXRollDown(char const* keyword, CFStringRef translation, bool const& visible)
    : PPDXGroup(keyword, translation, visible), mControls(new PPDXControls) {}

PPDXRollDown::PPDXRollDown(Settings& store, long const& id) : PPDXGroup(store, id), mControls(new PPDXControls) {}

PPDXRollDown::~PPDXRollDown() { delete mControls; }

OSStatus PPDXRollDown::Save(Settings& store, long const& id) { return SaveWithMark(store, id, kRollDownMarkTag); }
