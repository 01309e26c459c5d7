// UI_Panel_Base: what the booklet maker pane object asks of its view.
#pragma once

#include <Carbon/Carbon.h>

class BookletMakerData;

class UI_Panel_Base {
 public:
  virtual ~UI_Panel_Base() = default;

  // Starts handling the pane's events.
  virtual void Show() = 0;
  // Stops handling the pane's events.
  virtual void Hide() = 0;
  // Binds the view to a (new) data object and shows its values; null lets go of the old one.
  virtual void ResetUI(BookletMakerData* data) = 0;
  // Hands the units and the fields' values to the data object's options.
  virtual void CommitUserChanges() = 0;
  // Loads the pane's NIB window and makes its fields.
  virtual void BuildUI(IBNibRef nib) = 0;
};
