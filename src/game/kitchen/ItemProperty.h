#pragma once

#include <array>
#include <vector>

#include "engine/Engine.h"

namespace snack {

class Kitchen;

// A tappable kitchen object (supply box, burner or tray slot, topping pot,
// shake, choco, cookie, dustbin). Its button calls OnItemClicked, then
// ShowTick. The fixed pair and the mode flags, set in the scene, tell what a
// tap stands for.
class ItemProperty : public Component {
 public:
  static void Describe(TypeBuilder<ItemProperty>& b);

  Ref<SceneObject> tick;                    // this item's selection marker
  Ref<SceneObject> item1;                   // first of the fixed pair: the thing acted on
  Ref<SceneObject> item2;                   // second of the fixed pair: the place acted at
  bool CheckForCustomer = false;            // offer this item to the waiting customers
  std::vector<Ref<SceneObject>> customers;  // window-recipe objects of customers 1, 2, 3
  bool CheckforBurger = false;              // first tray-slot mode
  Ref<SceneObject> b1;
  Ref<SceneObject> b2;
  Ref<SceneObject> b3;
  Ref<SceneObject> b4;
  bool CheckforBase = false;  // second tray-slot mode: a slot that can take this topping
  bool isSprinkles = false;   // which topping the second mode looks for
  bool checkForDustbin = false;
  Ref<SceneObject> m_DustBin;
  bool isDustBinitem1 = false;  // a tap arms the dustbin with this item
  bool isDustBin = false;       // this object is the dustbin
  Ref<SceneObject> lastObject;  // on the dustbin: the armed item; elsewhere: what disarming writes
  Ref<SceneObject> a;           // copy of lastObject taken at start

  void Start() override;
  // The tap: moves the selection, routes the pair this item stands for in
  // the running shop, then arms or disarms the dustbin.
  void OnItemClicked();
  // Shows this item's tick when the tap just handled was a selecting one.
  void ShowTick();

  // Donut shop: the tray-slot searches and the customer offer.
  void checkburgar();
  void checkBase();
  void checkcustomer();
  // Burger shop: the same three.
  void Checkburgersburger();
  void checkBaseBurger();
  void checkcustomerBurger();

 private:
  void RouteStep(Kitchen& kitchen);
  void DustbinSteps(Kitchen* kitchen);
  void Route(Kitchen* kitchen, Ref<SceneObject> itemOne, Ref<SceneObject> itemTwo);
  // b1..b4, in search order.
  std::array<Ref<SceneObject>, 4> TraySlots() const;
  // Stores in item2 the first shown tray slot that can take this item's
  // second topping; item2 keeps its value when none can.
  void SearchForBase(Kitchen& kitchen);
  // Offers this item to the waiting customers, oldest first.
  void OfferToCustomers(Kitchen& kitchen);
  ItemProperty* DustbinItem() const;

  bool lastTapSelected_ = false;
};

}  // namespace snack
