/*
 * Moves a tray's box onto and off a customer's box and checks who is told. The boxes are compared
 * as time runs, so each test changes something, calls StepPhysics and then reads the probes'
 * `entered` lists. A contact is reported once when it begins, to both objects, and again only
 * after it has ended.
 */
#include <gtest/gtest.h>

#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/UiScene.h"

namespace snack::test {
namespace {

// A tray slides across a customer's box; both report the contact.
class TriggerTest : public ::testing::Test, public UiScene {
 protected:
  TriggerTest() {
    customer = Make("customer");
    customerBox = Add<BoxCollider2D>(customer);
    customerProbe = Add<Probe>(customer);
    // Starts far away, so no test begins with a contact already made.
    tray = Make("tray", nullptr, {500, 0});
    trayBox = Add<BoxCollider2D>(tray);
    trayBox->size = {40, 40};
    trayProbe = Add<Probe>(tray);
  }
  // Positions set by hand count only once this has run.
  void StepPhysics() { RunFor(0.02); }

  SceneObject* customer;
  BoxCollider2D* customerBox;
  Probe* customerProbe;
  SceneObject* tray;
  BoxCollider2D* trayBox;
  Probe* trayProbe;
};

TEST_F(TriggerTest, EnterIsReportedOncePerContactToBothSides) {
  StepPhysics();
  EXPECT_TRUE(customerProbe->entered.empty());
  tray->localPosition = {60, 0};  // edges 50 and 40 overlap by 30
  StepPhysics();
  // A second step with the boxes still overlapping must not add another entry.
  StepPhysics();
  EXPECT_EQ(customerProbe->entered, (std::vector<std::string>{"tray"}));
  EXPECT_EQ(trayProbe->entered, (std::vector<std::string>{"customer"}));
  EXPECT_TRUE(customerBox->IsTouching(*trayBox));

  tray->localPosition = {500, 0};
  StepPhysics();
  EXPECT_FALSE(customerBox->IsTouching(*trayBox));
  tray->localPosition = {0, 0};
  StepPhysics();
  EXPECT_EQ(customerProbe->entered.size(), 2u) << "parting and meeting again is a new contact";
}

TEST_F(TriggerTest, TouchingEdgesAndSolidPairsAreNoContact) {
  tray->localPosition = {70, 0};  // 50 + 20: edges meet exactly
  StepPhysics();
  EXPECT_TRUE(customerProbe->entered.empty());
  customerBox->isTrigger = false;
  trayBox->isTrigger = false;
  tray->localPosition = {0, 0};
  StepPhysics();
  EXPECT_TRUE(customerProbe->entered.empty());
  // One trigger in the pair is enough; the customer's box stays solid.
  trayBox->isTrigger = true;
  StepPhysics();
  EXPECT_EQ(customerProbe->entered.size(), 1u);
}

TEST_F(TriggerTest, SwitchedOffCollidersAndComponentsTakeNoPart) {
  tray->localPosition = {0, 0};
  trayBox->SetEnabled(false);
  customerProbe->SetEnabled(false);
  StepPhysics();
  EXPECT_TRUE(trayProbe->entered.empty());
  trayBox->SetEnabled(true);
  StepPhysics();
  EXPECT_EQ(trayProbe->entered, (std::vector<std::string>{"customer"}));
  EXPECT_TRUE(customerProbe->entered.empty()) << "a disabled component hears nothing";

  // Switching off ends the contact at once, with no step in between, so the next step reports a
  // new one.
  trayBox->SetEnabled(false);  // ends the contact
  trayBox->SetEnabled(true);
  StepPhysics();
  EXPECT_EQ(trayProbe->entered.size(), 2u);
}

TEST_F(TriggerTest, ScaleAndOffsetMoveTheBox) {
  trayBox->offset = {-10, 0};
  tray->localPosition = {100, 0};
  // Scale applies to the offset too: 100 + 2 * -10 = 80 for the centre. With the offset left out,
  // the left edge would be at 60 and miss the customer's edge at 50.
  tray->localScale = {2, 2, 1};  // box 80 wide centred at 80: left edge 40 < 50
  StepPhysics();
  EXPECT_EQ(customerProbe->entered.size(), 1u);
  EXPECT_EQ(trayBox->WorldRect(), (RectF{40, -40, 80, 80}));
}

}  // namespace
}  // namespace snack::test
