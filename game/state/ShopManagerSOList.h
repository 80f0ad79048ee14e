// The saved part of one shop catalogue (bought ids and the selected id). The record owns it;
// the catalogue works on the record's object, so every purchase is in the next save.
#pragma once

#include <cstdint>
#include <vector>

/// Saved: _secilenItemID (0 = no selection) and alinanItemlerIDRef. _secilenItemNo, the
/// selected item's index in its catalogue, is rebuilt at load and never saved.
class ShopManagerSOList {
  public:
    std::int32_t _secilenItemID = 0;
    std::vector<std::int32_t> alinanItemlerIDRef;

    int SecilenItemNo() const { return _secilenItemNo; }
    void SetSecilenItemNoVeID(int secilenNo, std::int32_t secilenId) {
        _secilenItemNo = secilenNo;
        _secilenItemID = secilenId;
    }

    bool operator==(const ShopManagerSOList& o) const {
        return _secilenItemID == o._secilenItemID && alinanItemlerIDRef == o.alinanItemlerIDRef;
    }

  private:
    int _secilenItemNo = 0;
};
