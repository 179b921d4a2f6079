#pragma once

// What the checkout and the transfer screen do to the order screen when they close.
namespace Raumplan {

// The order screen's item grid shows the open table again, in the kind it showed ("Alt", "Neu").
void bestellgitterZeigen();

// After a settlement: back to the room plan, without the sign-in.
void zurueck();

} // namespace Raumplan
