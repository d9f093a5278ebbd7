/*
 * Wraps a 32-bit integer in a small value type whose operations are constexpr, so masks can be
 * built at compile time. Of and Contains both go through Layer, which turns an out-of-range number
 * into an empty mask, so no shift by an invalid amount takes place.
 */
#pragma once
// A set of the 32 object layers, one bit per layer (GameObject::layer).

#include <cstdint>
#include <initializer_list>

namespace platform {

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    // Explicit, so a plain layer number is not silently taken as a bit pattern.
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // Empty for a layer outside 0..31.
    static constexpr LayerMask Layer(int layer) {
        return IsLayer(layer) ? LayerMask(1u << static_cast<unsigned>(layer)) : LayerMask();
    }
    // Layers 0 and 3 give 1 | 8 = 9; repeated layers change nothing.
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (const int layer : layers) {
            mask = mask | Layer(layer);
        }
        return mask;
    }

    constexpr bool Contains(int layer) const { return (value & Layer(layer).value) != 0; }
    constexpr bool IsEmpty() const { return value == 0; }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) {
        return LayerMask(a.value | b.value);
    }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) {
        return LayerMask(a.value & b.value);
    }
    friend constexpr LayerMask operator~(LayerMask a) { return LayerMask(~a.value); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) = default;

private:
    static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < 32; }
};

}  // namespace platform
