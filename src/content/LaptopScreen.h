#pragma once

class Laptop;
class Scene;

// The laptop's screen, a canvas of its own over the whole window while the laptop is on: a top
// bar (the two views, the coins, the off button), the market view (product and furniture cards
// in scrolling grids, the cart with its lines, subtotal and the coins left after checking out)
// and the management view (licence and expansion blocks). Registers the cart-row template
// "laptop/cartline" and wires every widget field of the laptop, its cards and its blocks.
void BuildLaptopScreen(Scene& scene, Laptop& laptop);
