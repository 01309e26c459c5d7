// UI_ExpertColor: the expert color dialog as the pane drives it: fetched features, defaults and the error alert.
#pragma once

#include <Carbon/Carbon.h>

class ExpertColorFeatures;
class HuevantaItemList;
class UI_HuevantaControls;

// The dialog's window and its rules come with the expert dialog itself; until then show() opens nothing.
class UI_ExpertColor {
 public:
  // Keeps the parent window and the pane's extra controls (both borrowed); valid from here on.
  UI_ExpertColor(WindowRef parent, UI_HuevantaControls* paneControls);
  UI_ExpertColor(UI_ExpertColor const&) = delete;
  UI_ExpertColor& operator=(UI_ExpertColor const&) = delete;

  // True once constructed.
  bool isValid() const { return mValid; }
  // Takes the features of a finished fetch and their expert item list; a color error code (0 on success).
  unsigned long setExpertColorFeatures(ExpertColorFeatures* features);
  // Forgets the features: show() refuses until a new fetch hands some over.
  void resetExpertColorItemsList();
  // Forgets the features and their list for good (their owner is about to go).
  void releaseFeatures();
  // The items of the expert list back to their defaults; nothing without a list.
  void setExpertColorDefaults();
  // Shows the dialog when features have arrived; true then. A second call while it is up takes no new snapshot.
  bool show();
  // Alerts the user to a fetch error (titled by the server error text); true for any non-zero code.
  bool handleHuevantaError(unsigned long code);

  // The expert item list last handed over, or null.
  HuevantaItemList* getExpertColorItemsList() const { return mList; }
  // True when features with items have arrived since the last reset.
  bool featuresSet() const { return mFeaturesSet; }

 private:
  WindowRef mParent;
  UI_HuevantaControls* mPaneControls;
  ExpertColorFeatures* mFeatures = nullptr;
  HuevantaItemList* mList = nullptr;
  bool mValid = false;
  bool mFeaturesSet = false;
  // The snapshot taken when the dialog opened; kept until it closes.
  bool mShowing = false;
};
