/*
 * Pairs the Chinese texts that the code writes with their English in one compile-time table, and
 * finds the English for a given Chinese text. The Chinese text itself is the key, so there are no
 * separate identifiers to keep in step, but rewording a text where it is written means changing
 * its row here too. Patterns are looked up with "{}" still in them, and the number goes into
 * whichever language came back. The table is constant, so the lookup keeps no state and needs no
 * set-up call.
 */
#include "game/core/CodeTexts.h"

#include <array>

namespace game::core {

namespace {

// The array deduces its length from the rows, so adding one needs no count changed. Keys must
// match exactly, with their spaces, stops and typos: briefings mostly close with an ASCII "."
// although the stops inside them are full-width, and the "20支" briefing has no closing stop at
// all. Two rows differ only in ending "坏事l" or "坏事l.", and both are needed. A pattern has one "{}"
// on each side, though its place may move, as in "{}. 关卡" and "Level {}". Leading spaces count as
// well: " 积分" is a suffix, while "{}积分" is a pattern of its own.
constexpr std::array kTexts = {
    // Briefings, as the level table writes them (typos included, so they are found).
    CodeText{"你必须击中至少50米外的目标。你应该提高你的射击技术.",
             "Hit a target at least 50 m away. Sharpen your shooting."},
    CodeText{"打败一个非常危险的人。还有保护他的人.", "Take down a very dangerous man, and the men who guard him."},
    CodeText{"5个小队本应打败的恐怖分子。他们已经征服了这座城市。你必须从他们手中拯救这座城市.",
             "Five squads of terrorists have taken the city. Defeat them and save the city."},
    CodeText{"他们携带有害物质。我们应该从他们手中夺走这个机会。煤气罐爆炸.",
             "They carry hazardous cargo. Take that chance away from them: blow up the gas tanks."},
    CodeText{"你必须培养打靶的技能。你必须击中至少55米外的目标.",
             "Train your marksmanship: hit a target at least 55 m away."},
    CodeText{"你们必须打败恐怖分子。不要放置它们做坏事.", "Defeat the terrorists. Do not let them do any more harm."},
    CodeText{"他们已经征服了这座城市。十支部队本应打败的恐怖分子。你必须从他们手中拯救这座城市.",
             "They have taken the city. Defeat ten squads of terrorists and save the city."},
    CodeText{"油轮是危险的。摧毁他们。试着把它炸掉。你必须小心破坏环境.",
             "The tankers are dangerous. Destroy them: blow them up, and mind the damage around them."},
    CodeText{"你必须击中至少60米外的目标。你应该提高你的射击技术.",
             "Hit a target at least 60 m away. Sharpen your shooting."},
    CodeText{"十五支部队本应打败恐怖分子。他们已经征服了这座城市。你必须从他们手中拯救这座城市.",
             "Fifteen squads of terrorists have taken the city. Defeat them and save the city."},
    CodeText{"油轮是危险的。他们携带有害物质。我们应该从他们手中夺走这个机会。煤气罐爆炸.",
             "The tankers are dangerous: they carry hazardous cargo. Take that chance away from them: blow up the gas "
             "tanks."},
    CodeText{"你必须击中至少65米外的目标。你应该提高你的射击技术.",
             "Hit a target at least 65 m away. Sharpen your shooting."},
    CodeText{"他们已经征服了这座城市。二十支部队本应打败恐怖分子。你必须从他们手中拯救这座城市.",
             "They have taken the city. Defeat twenty squads of terrorists and save the city."},
    CodeText{"你必须击中至少70米外的目标。你应该提高你的射击技术.",
             "Hit a target at least 70 m away. Sharpen your shooting."},
    CodeText{"你们必须消灭恐怖分子。不要把他们放任城里搞破坏.",
             "Wipe out the terrorists. Do not let them wreck the city."},
    CodeText{"他们已经征服了这座城市。20支部队本应打败的恐怖分子。你必须从他们手中拯救这座城市",
             "They have taken the city. Defeat 20 squads of terrorists and save the city."},
    CodeText{"你必须击中至少75米外的目标。你应该提高你的射击技术.",
             "Hit a target at least 75 m away. Sharpen your shooting."},
    CodeText{"应该有30个小队去的打败恐怖分子。他们已经征服了这座城市。你必须从他们手中拯救这座城市.",
             "Thirty squads must defeat the terrorists. They have taken the city. Save the city from them."},
    CodeText{"你必须击中至少80米外的目标。你应该提高你的射击技术.",
             "Hit a target at least 80 m away. Sharpen your shooting."},
    CodeText{"你们必须打败恐怖分子。不要放置它们做坏事l", "Defeat the terrorists. Do not let them do any more harm."},
    CodeText{"他们已经征服了这座城市。35支部队本应打败的恐怖分子。你必须从他们手中拯救这座城市.",
             "They have taken the city. Defeat 35 squads of terrorists and save the city."},
    CodeText{"你必须击中至少85米外的目标。你应该提高你的射击技术.",
             "Hit a target at least 85 m away. Sharpen your shooting."},
    CodeText{"他们已经征服了这座城市。45支部队本应打败的恐怖分子。你必须从他们手中拯救这座城市.",
             "They have taken the city. Defeat 45 squads of terrorists and save the city."},
    CodeText{"你必须培养打靶的技能。你必须击中至少85米外的目标.",
             "Train your marksmanship: hit a target at least 85 m away."},
    CodeText{"你们必须打败恐怖分子。不要放置它们做坏事l.", "Defeat the terrorists. Do not let them do any more harm."},
    // The objective label and the level caption.
    CodeText{"{} m 瞄准", "{} m shot"},
    CodeText{"x {}打败", "x {} to defeat"},
    CodeText{"  打败他", "  Defeat him"},
    CodeText{"x {} 摧毁油轮", "x {} tankers to destroy"},
    CodeText{"{}. 关卡", "Level {}"},
    // Notices, the points suffix and the store's price.
    CodeText{"积分不足", "Not enough points"},
    CodeText{"关卡未解锁", "Level locked"},
    CodeText{" 积分", " points"},
    CodeText{"{}积分", "{} points"},
    // The store's catalogue: the rifles' names and their zoom, clip and reload lines.
    CodeText{"轻狙", "Light Sniper"},
    CodeText{"AWP步枪", "AWP Rifle"},
    CodeText{"狙击步枪", "Sniper Rifle"},
    CodeText{"增强型狙击步枪", "Enhanced Sniper Rifle"},
    CodeText{"巴雷特M82", "Barrett M82"},
    CodeText{" 5x 聚焦", " 5x zoom"},
    CodeText{" 8x 聚焦", " 8x zoom"},
    CodeText{" 10x 聚焦", " 10x zoom"},
    CodeText{" 12x 聚焦", " 12x zoom"},
    CodeText{" 15x 聚焦", " 15x zoom"},
    CodeText{" 1 弹夹容量", " 1 round per clip"},
    CodeText{" 5 弹夹容量", " 5 rounds per clip"},
    CodeText{" 10 弹夹容量", " 10 rounds per clip"},
    CodeText{" 20 弹夹容量", " 20 rounds per clip"},
    CodeText{" 装填速度 1.2sn", " Reload 1.2 s"},
    CodeText{" 装填速度 0.8sn", " Reload 0.8 s"},
    CodeText{" 装填速度 0.6sn", " Reload 0.6 s"},
    CodeText{" 装填速度 0.4sn", " Reload 0.4 s"},
    CodeText{" 装填速度 0.2sn", " Reload 0.2 s"},
    // The settings screen's values.
    CodeText{"开", "On"},
    CodeText{"关", "Off"},
    CodeText{"仅最后一击", "Last kill only"},
    CodeText{"标准", "Standard"},
    CodeText{"色盲友好", "Colour-blind safe"},
    CodeText{"60 帧", "60 fps"},
    CodeText{"显示器刷新率", "Display refresh"},
    CodeText{"不限", "Unlimited"},
    // The key page: the keys' names, what a refused key says, and the actions it names.
    CodeText{"鼠标左键", "Left mouse"},
    CodeText{"鼠标右键", "Right mouse"},
    CodeText{"鼠标中键", "Middle mouse"},
    CodeText{"空格", "Space"},
    CodeText{"左 Shift", "Left Shift"},
    CodeText{"右 Shift", "Right Shift"},
    CodeText{"{} 不能更改", "{} cannot be changed"},
    CodeText{"{} 已用于", "{} is already used for "},
    CodeText{"开火", "Fire"},
    CodeText{"开镜", "Scope"},
    CodeText{"装弹", "Reload"},
    CodeText{"奔跑", "Run"},
    CodeText{"屏息", "Hold breath"},
    CodeText{"放大", "Zoom in"},
    CodeText{"缩小", "Zoom out"},
    CodeText{"跳", "Jump"},
    CodeText{"换枪", "Switch rifle"},
    CodeText{"暂停 / 返回", "Pause / back"},
    CodeText{"前进", "Forward"},
    CodeText{"后退", "Back"},
    CodeText{"向左", "Left"},
    CodeText{"向右", "Right"},
    // The end panels' summary.
    CodeText{"本关积分 +{}", "Points this mission +{}"},
    CodeText{"最远一枪 {} 米", "Longest shot {} m"},
    CodeText{"本关没有击杀", "No kills this mission"},
    CodeText{"剩余时间 {}", "Time left {}"},
    CodeText{"你被击毙了", "You were killed"},
    CodeText{"时间到了", "Out of time"},
    // The loading screens' hints.
    CodeText{"按住屏息键，瞄准镜就不再晃动。", "Hold your breath: the scope stops swaying."},
    CodeText{"爆头一枪毙命，得分是普通击杀的五倍。", "A head shot kills at once and pays five times the points."},
    CodeText{"射程越远，击杀得分越高。", "The longer the shot, the more a kill pays."},
    CodeText{"子弹从士兵身边飞过会惊动他们。", "A bullet passing close to a soldier alerts him."},
    CodeText{"打爆油桶，周围的敌人会被一起炸倒。", "Shoot a barrel and the soldiers round it go down with it."},
    CodeText{"用积分在商店里购买更好的狙击步枪。", "Spend your points on better rifles in the store."},
    CodeText{"拾取医疗包可以恢复生命值。", "Pick up health packets to heal."},
    CodeText{"拖动滑块调节瞄准镜的倍率。", "Drag the slider to set the scope's magnification."},
    // The loading screen's notice.
    CodeText{"加载中...", "Loading..."},
};

} // namespace

// The span looks straight into the constant table without copying it, so it stays valid for the
// whole run and gives the pairs in the order they are written above. Its length follows the table,
// so loop over the span instead of assuming a number of rows.
std::span<const CodeText> codeTexts() { return kTexts; }

// Takes the text as the code writes it, before any number is filled in: "{}积分" gives "{} points",
// but "300积分" gives none, because no row holds that finished text. In the same way " 积分" is found
// and "积分" without its space is not. The returned view points at the table's literal and not at
// the argument, so it stays valid after the caller's string is gone.
std::optional<std::string_view> englishFor(std::string_view chinese) {
    // A plain scan from the top that compares whole strings, so "关" finds "Off" and never stops at
    // "关卡未解锁", which merely starts with it. The first match wins: were a Chinese text entered
    // twice, the later row could never be returned, which is why each may appear once.
    for (const CodeText& text : kTexts)
        if (text.chinese == chinese) return text.english;
    // A miss is an ordinary result and is not logged; the caller decides what to show instead.
    return std::nullopt;
}

} // namespace game::core
