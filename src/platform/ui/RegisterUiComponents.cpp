/*
 * Binds each UI component class to the type name that content uses for it. The strings are
 * independent of the C++ names, so a class can be renamed freely, but changing a string breaks
 * content that refers to it.
 */
#include "platform/ui/RegisterUiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace platform::ui {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<LocalizedText>("LocalizedText");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    // Rows and columns are registered as separate classes because registration passes only a type
    // and a name, leaving no place for the direction that LinearLayoutGroup's constructor takes.
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    registry.Register<ContentSizeFitter>("ContentSizeFitter");
    registry.Register<LayoutElement>("LayoutElement");
    registry.Register<RectMask>("RectMask");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<SafeArea>("SafeArea");
    registry.Register<UITransitionEffect>("UITransitionEffect");
}

}  // namespace platform::ui
