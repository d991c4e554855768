/*
 * Builds the spa screen and handles its button to the next scene. init() sets up the grid and the
 * lift of the face first, because the pictures are placed by them, then adds the face with its
 * overlays, the table, the paint canvas, the menus, the tray, the blemishes and the clock.
 * Pictures come from the rows of the sheet and are kept in members and lists for use during play.
 * onNextScene() lets the button's animation finish before it calls Next_Wait().
 */
#include "scenes/spa/spa.h"

#include "app/controls_sheet.h"
#include "app/finger_size.h"
#include "app/game_sound.h"
#include "app/game_state.h"
#include "app/girl_pictures.h"
#include "app/layer_factory.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/engine.h"
#include "scenes/spa/spa_layouts.h"
#include "scenes/spa/spa_sheet.h"

using engine::RefPtr;
using engine::Sprite;

namespace {

// The grid row of the lower rim of the background's round window.
constexpr float kWindowRow = 444;
// The grid rows of the robe's lower edge at 3:4 (under the table's top) and its height.
constexpr float kRobeBottomRow = 73;
constexpr float kRobeHeight = 300;

} // namespace

RefPtr<Spa> Spa::create() { return buildLayer<Spa>(); }

RefPtr<engine::Scene> Spa::createScene() { return sceneWithLayer<Spa>(); }

Spa::Spa() : ScreenLayer(kSpaControls) {}

Spa::~Spa() = default;

std::vector<std::string> Spa::sheetPictures()
{
    // Rows added to these tables are picked up by themselves; a picture the screen uses from
    // anywhere else has to be added here by hand.
    std::vector<std::string> files = sheetFiles(spa_sheet::kPictures, spa_sheet::kButtons);
    for (const TrayRow& row : kTrayRows) addFiles(files, {pictureFile(row.picture)});
    addFiles(files, sheetFiles(spa_sheet::kPimples));
    addFiles(files, sheetFiles(spa_sheet::kStrayHairs));
    for (const char* changed : spa_sheet::kChangedPictures) addFiles(files, {girlPicture(changed)});
    addFiles(files, {spa_sheet::kShowerDrops.picture, spa_sheet::kSteam.picture, spa_sheet::kHearts.picture});
    addFiles(files, controls_sheet::settingsMenuPictures());
    return files;
}

bool Spa::init()
{
    if (!Layer::init()) return false;
    itemIndex = 0;
    computeGrid();

    // The picture made for this screen's shape keeps the window round, its lower rim at kWindowRow.
    background_ = addPicture(spa_sheet::kPictures[spa_sheet::Background]);
    addTouchListener();

    brush_ = addPicture(spa_sheet::kPictures[spa_sheet::Brush]);
    brush_->setScale(sm);
    // With this blend the brush wipes away what it is drawn over instead of adding its own
    // picture.
    brush_->setBlendFunc(engine::BlendFunc::erase());

    faceOffsetY = 30;
    // The background stretches by sy while the face scales by sm, so she rises by the gap between
    // them at the window's rim. With sy 1.2 and sm 1 the rim is at 532.8 instead of 444, a lift of
    // 88.8; with sy equal to sm there is none. addFacePictures() reads this value, so it must be
    // set first.
    faceLift_ = kWindowRow * (sy - sm);
    setLift({float(faceOffsetY), faceLift_});
    addFacePictures();
    for (int i = 0; i < spa_layout::kDetectionPointCount; ++i)
        detectionPoints_.emplace_back(addPicture(spa_sheet::kPictures[spa_sheet::DetectionPoint]));

    table_ = addPicture(spa_sheet::kPictures[spa_sheet::Table]);

    // Centred and as large as the screen, so that places on the canvas and on the layer match.
    // Creation can fail; the screen is then built without a canvas, and code that paints must
    // check paintCanvas_.
    paintCanvas_ = engine::RenderTarget::create(int(W), int(H));
    if (paintCanvas_) {
        paintCanvas_->setPosition(W / 2, H / 2);
        paintCanvas_->sprite()->setColor({255, 255, 255, 255});
        paintCanvas_->setVisible(false);
        addChild(paintCanvas_, 11);
    }

    addMenuItem();
    addSprites();
    SoundChecking();
    scheduleCheck();
    addKeyListener();
    return true;
}

void Spa::addFacePictures()
{
    using namespace spa_sheet;
    girl_ = addPicture(kPictures[Girl]);
    dress_ = addPicture(kPictures[Robe]);
    if (faceLift_ > 0) {
        // Lifted with her, the robe reaches down to where it ends at 3:4 on the stretched table;
        // the longer robe made for this shape spans that at about scale sm, so it stays round.
        const float top = dress_->position().y + kRobeHeight * sm / 2, bottom = kRobeBottomRow * sy;
        // An empty content size would make the scale below a division by zero, so the nominal
        // height stands in.
        const float height = dress_->contentSize().height > 0 ? dress_->contentSize().height : kRobeHeight;
        // The top edge was worked out from the old position, so the robe moves only now. Placed at
        // 312 with sm 1 and sy 1.2, it has its top at 462 and its bottom at 87.6, which gives a
        // centre of 274.8 and a height of 374.4.
        dress_->setPosition(dress_->position().x, (top + bottom) / 2);
        dress_->setScale(sm, (top - bottom) / height);
    }
    eyes_ = addPicture(kPictures[Eyes]);
    towel_ = addPicture(kPictures[Towel]);
    lips_ = addPicture(kPictures[Lips]);
    greenOverlay_ = addPicture(kPictures[GreenOverlay]);
    maskOverlay_ = addPicture(kPictures[MaskOverlay]);
    pinkOverlay_ = addPicture(kPictures[PinkOverlay]);
    hairOverlay_ = addPicture(kPictures[HairOverlay]);
    pickPoint_ = addPicture(kPictures[PickPoint]);
}

void Spa::addSprites()
{
    addTray();
    addBlemishes();
    addClock();
}

void Spa::addTray()
{
    for (const TrayRow& row : kTrayRows) {
        Sprite* picture = addPicture(row.picture);
        trayParts_[size_t(row.part)] = picture;
        // Home is noted before any hop starts, so it is the resting place and not a point in
        // mid-air.
        homes_[size_t(row.part)] = picture->position();
        if (row.page == 0 && row.hops) hop(row.part);
    }
    // Has to follow the loop, which creates the hand.
    part(TrayPart::kHand)->setFlippedY(true);
}

void Spa::addBlemishes()
{
    auto addInPlace = [this](std::span<const PictureRow> rows, SpriteList& list) {
        for (const PictureRow& row : rows) {
            Sprite* blemish = addPicture(row);
            // Pimples and stray hairs start with the same tag; only the lists tell the two kinds
            // apart.
            blemish->setTag(spa_tag::kInPlace);
            list.emplace_back(blemish);
        }
    };
    addInPlace(spa_sheet::kPimples, pimpleList_);
    addInPlace(spa_sheet::kStrayHairs, hairList_);
}

void Spa::addClock()
{
    using namespace spa_sheet;
    clock_ = addPicture(kPictures[Clock]);
    minuteHand_ = addPicture(kPictures[MinuteHand]);
    secondHand_ = addPicture(kPictures[SecondHand]);
}

void Spa::addMenuItem()
{
    addSettingsMenu();

    using namespace spa_sheet;
    RefPtr<engine::ImageButton> prev = makeButton(kButtons[PrevPage], &Spa::onPrevItem);
    RefPtr<engine::ImageButton> next = makeButton(kButtons[NextPage], &Spa::onNextItem);
    RefPtr<engine::ImageButton> back = makeButton(kButtons[Back], &Spa::onPrevScene);
    RefPtr<engine::ImageButton> onward = makeButton(kButtons[Next], &Spa::onNextScene);
    partFrom(*this, *onward, *back, kButtons[Next].scale);

    RefPtr<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0, 0);
    for (const auto& b : {prev, next, back, onward}) menu->addItem(b);
    addChild(menu, spa_sheet::kMenuZ);
    secondMenu_ = menu.get();
    prevPageButton_ = prev.get();
    nextPageButton_ = next.get();
    nextButton_ = onward.get();
}

void Spa::onNextScene(engine::Ref*)
{
    if (!takeWayOut()) return;
    playClick();
    const float rest = buttonSm(*this, *nextButton_, spa_sheet::kButtons[spa_sheet::Next].scale);
    // ScaleTo sets absolute scales, hence the factor rest: at 1.2 the button shrinks to 0.72, then
    // settles at 0.78 after 0.4 s. Next_Wait() is the last step of this action, so stopping the
    // button's actions earlier would leave the way out taken but the scene unchanged.
    nextButton_->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 0.6f * rest),
                                                     engine::ScaleTo::create(0.2f, 0.65f * rest),
                                                     engine::CallFunc::create([this] { Next_Wait(); })}));
}
