#pragma once
// A sprite of the sheet (or a plain colour): drawn whole, nine-sliced (corners kept, edges and
// centre stretched: panels and buttons of any size from one small picture), or filled a part
// of the way, horizontally, vertically or around its centre (timers and progress bars).
//
//   {"type": "Image", "sprite": "panel", "imageType": "Sliced", "color": "#FFF4E0"}
//   {"type": "Image", "sprite": "circle", "imageType": "Filled", "fillMethod": "Radial360",
//    "fillAmount": 0.25}

#include <string>

#include "platform/ui/Graphic.h"

namespace platform::ui {

struct Sprite;

enum class ImageType : uint8_t { Simple, Sliced, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    void Configure(FieldReader& fields) override;

    // "" (a plain rectangle) or the name of a sprite of the sheet; false for an unknown name.
    bool SetSprite(std::string_view name);
    const std::string& spriteName() const { return spriteName_; }
    const Sprite* sprite() const { return sprite_; }
    ImageType imageType() const { return type_; }
    void SetImageType(ImageType type);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Horizontal fills from the left (or the right when reversed), vertical ones from the
    // bottom (or the top), radial ones clockwise from the top (or counter-clockwise).
    bool fillReversed() const { return fillReversed_; }
    void SetFillReversed(bool value);
    bool preserveAspect() const { return preserveAspect_; }

    void Populate(UiMeshSink& sink, const Rect& rect) override;

private:
    void PopulateSliced(UiMeshSink& sink, const Rect& rect);
    void PopulateFilled(UiMeshSink& sink, const Rect& rect);

    std::string spriteName_;
    const Sprite* sprite_ = nullptr;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    bool fillReversed_ = false;
    bool preserveAspect_ = false;
};

}  // namespace platform::ui
