// PDEPane: a pane object's data object and view, owned beside the document that PDEPaneBase keeps.
#pragma once

#include <memory>

#include "PDEPaneBase.h"

// The base of a bundle's pane class. Data is the pane's data object, View its view; View offers
// Show(), Hide(), CommitUserChanges() and ResetUI(Data*) (null lets go of the data), and Data offers
// GetSummaryLine(title, value, bool& more). The pane class supplies:
// - MakeData(session, jobTicket): SetData(new Data over *Document()) when it is usable, else false
//   (an unusable object is deleted there, while the document it points into still stands);
// - MakeView(): a new view of the current data object, or null;
// - CommitChanges(...): its PostScript and print-settings items, in the order it needs;
// - optionally the other hooks of PDEPaneBase (RestoreSettings, StatusWithoutDocument,
//   RestoresSavedDocument, RebuildNeedsView, OwnsJobTicketEntry, ReleaseData), BindView, and Open
//   (calling PDEPaneBase::Open last).
template <class Data, class View>
class PDEPane : public PDEPaneBase {
 public:
  // The view points into the data object and the data object into the document: they go in that order.
  ~PDEPane() override {
    mView.reset();
    mData.reset();
  }

  // The data object and the view, or null.
  Data* PaneData() const { return mData.get(); }
  View* PaneView() const { return mView.get(); }

 protected:
  using PDEPaneBase::PDEPaneBase;

  // Hook: a new view of the current data object, or null.
  virtual View* MakeView() = 0;

  // Takes over a new data object.
  void SetData(std::unique_ptr<Data> data) { mData = std::move(data); }
  // Deletes the view and takes over another (or none), for a pane that makes its view anew.
  void ReplaceView(View* view) { mView.reset(view); }

  bool BindView(bool mayCreate) override {
    if (mView) {
      mView->ResetUI(mData.get());
      return true;
    }
    // Sync(true) only rebinds a view it has; a pane that cannot do without one fails the rebuild.
    if (!mayCreate) return !RebuildNeedsView();
    mView.reset(MakeView());
    return mView != nullptr;
  }
  void ReleaseData() override {
    if (mView) mView->ResetUI(nullptr);
    mData.reset();
  }
  bool HasData() const override { return mData != nullptr; }
  void ShowView() override {
    if (mView) mView->Show();
  }
  void HideView() override {
    if (mView) mView->Hide();
  }
  void CommitView() override {
    if (mView) mView->CommitUserChanges();
  }
  bool NextSummaryLine(CFMutableStringRef title, CFMutableStringRef value) override {
    bool more = false;
    return mData != nullptr && mData->GetSummaryLine(title, value, more);
  }

 private:
  std::unique_ptr<Data> mData;
  std::unique_ptr<View> mView;
};
