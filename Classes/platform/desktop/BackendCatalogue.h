#pragma once
// The desktop store stand-in's catalogue for the game program: the products the backend
// offers (the controller's product list, read when the store is asked), priced as the
// backend prices them, so a desktop player buys gems as on a phone.

namespace platform::desktop {

struct FakeStore;

void listBackendProducts(FakeStore& store);

}  // namespace platform::desktop
