/*
 * Translates interface texts by looking them up in one fixed table whose rows hold a text in both
 * languages. A translation first searches the source column for the row, then answers with the
 * target column of that same row. A text that is not found comes back unchanged, so a caller can
 * pass one without knowing whether the table covers it. The table is constant and calls keep no
 * state, so they can come in any order. The order of the rows does matter, because the first match
 * wins where a text stands in several of them.
 */
#include "game/localisation/LanguageConfig.h"

namespace game::localisation {

namespace {
using Row = LanguageConfig::Row;
} // namespace

// Kept as string views over literals so the table is constant-initialised: no code runs to build
// it and it is complete before anything can ask.
const std::array<Row, LanguageConfig::kRows> LanguageConfig::languageArray = {
    Row{"1.0", "树叶伪装", "Leaf camouflage"},            // 0
    Row{"1.0", "玩家", "Player"},                         // 1
    Row{"1.0", "会员", "VIP"},                            // 2
    Row{"1.0", "军人", "Soldier Man"},                    // 3
    Row{"1.0", "女战士", "Soldier Woman"},                // 4
    Row{"1.0", "基层士兵", "Basic Soldier"},              // 5
    Row{"1.0", "时尚女孩", "Top Girl"},                   // 6
    Row{"1.0", "简单", "Easy Room"},                      // 7
    Row{"1.0", "简单", "Easy Room 2"},                    // 8
    Row{"1.0", "中等", "Medium Room"},                    // 9
    Row{"1.0", "困难", "Hard Room"},                      // 10
    Row{"1.0", "超级困难", "Super Hard Room"},            // 11
    Row{"1.0", "疯狂的", "Insane"},                       // 12
    Row{"1.0", "城市", "City"},                           // 13
    Row{"1.0", "战场", "War"},                            // 14
    Row{"1.0", "100金币", "100 Gold Coins"},              // 15
    Row{"1.0", "2倍", "2x"},                              // 16
    Row{"1.0", "手枪", "Pistol"},                         // 17
    Row{"1.0", "卡斯帕·维恩", "Kaspar Vane"},             // 18
    Row{"1.0", "Ilsa Marrow", "Ilsa Marrow"},             // 19
    Row{"1.0", "Dace Holloway", "Dace Holloway"},         // 20
    Row{"1.0", "Renko Ash", "Renko Ash"},                 // 21
    Row{"1.0", "Mabry Stone", "Mabry Stone"},             // 22
    Row{"1.0", "Tobin Quarle", "Tobin Quarle"},           // 23
    Row{"1.0", "芬维克", "Fenwick Tolle"},                // 24
    Row{"1.0", "暂停", "PAUSE"},                          // 25
    Row{"1.0", "灵敏", "Sensibility"},                    // 26
    Row{"1.0", "击败", "KILLED"},                         // 27
    Row{"1.0", "升级", "LEVEL UP"},                       // 28
    Row{"1.0", "BG", "加载"},                             // 29
    Row{"1.0", "黄金枪手", "Golden Revolver"},            // 30
    Row{"1.0", "迷你左轮手枪", "Mini Revolver"},          // 31
    Row{"1.0", "奶牛迷你左轮手枪", "Cow Mini Revolver"},  // 32
    Row{"1.0", "军用手枪", "Army Pistol"},                // 33
    Row{"1.0", "手枪皮", "Pistol Skin"},                  // 34
    Row{"1.0", "粉色左轮手枪", "Pink Revolver"},          // 35
    Row{"1.0", "机械手枪", "Mech Pistol"},                // 36
    Row{"1.0", "警用手枪", "Police Pistol"},              // 37
    Row{"1.0", "转轮手枪", "Revolver"},                   // 38
    Row{"1.0", "皮斯特尔", "Pistol"},                     // 39
    Row{"1.0", "彩色左轮手枪", "Color Revolver"},         // 40
    Row{"1.0", "军用迷你左轮手枪", "Army Mini Revolver"}, // 41
    Row{"1.0", "战士", "War Man"},                        // 42
    Row{"1.0", "基层士兵", "Basic Soldier"},              // 43
    Row{"1.0", "女战士", "Soldier Woman"},                // 44
    Row{"1.0", "伤害", "Busines Man"},                    // 45
    Row{"1.0", "运动员", "Athletic Man"},                 // 46
    Row{"1.0", "树叶伪装", "Leaf camouflage"},            // 47
    Row{"1.0", "摩托女孩", "Moto Girl"},                  // 48
    Row{"1.0", "顶尖女孩", "Top Girl"},                   // 49
    Row{"1.0", "女运动员", "Athletic Woman"},             // 50
    Row{"1.0", "休闲布", "Casual Cloth"},                 // 51
    Row{"1.0", "军人", "Soldier Man"},                    // 52
    Row{"1.0", "女战士", "War Woman"},                    // 53
    Row{"1.0", "摇滚乐", "Rock'in Roll"},                 // 54
    Row{"1.0", "休闲布", "Casual Cloth"},                 // 55
    Row{"1.0", "摩托男孩", "Moto Boy"},                   // 56
    Row{"1.0", "步枪", "Rifle"},                          // 57
    Row{"1.0", "史诗狙击手", "Epic Sniper"},              // 58
    Row{"1.0", "史诗寒冰狙击手", "Epic Ice Sniper"},      // 59
    Row{"1.0", "彩虹狙击手", "Rainbolt Sniper"},          // 60
    Row{"1.0", "黄金重型步枪", "Golden Heavy Rifle"},     // 61
    Row{"1.0", "野牛步枪", "Cow Rifle"},                  // 62
    Row{"1.0", "警用自动步枪", "Police Automatic Rifle"}, // 63
    Row{"1.0", "重型步枪", "Heavy Rifle"},                // 64
    Row{"1.0", "精英彩虹狙击手", "Rare Rainbow Niper"},   // 65
    Row{"1.0", "精英机械狙击手", "Mech Rare Sniper"},     // 66
    Row{"1.0", "彩虹猎枪", "Rainbolt Shotgun"},           // 67
    Row{"1.0", "狙击手", "Sniper"},                       // 68
    Row{"1.0", "短步枪", "Short Rifle"},                  // 69
    Row{"1.0", "机械自动步枪", "Mech Automatic Rifle"},   // 70
    Row{"1.0", "机械猎枪", "Mech Shotgun"},               // 71
    Row{"1.0", "超级机械狙击手", "Mech Super Sniper"},    // 72
    Row{"1.0", "精英狙击手", "Rare Sniper"},              // 73
    Row{"1.0", "军用步枪", "Army Rifle"},                 // 74
    Row{"1.0", "自动步枪", "Automatic Rifle"},            // 75
    Row{"1.0", "超级彩虹狙击手", "Rainbow Super Sniper"}, // 76
    Row{"1.0", "黄金猎枪", "Golden Shotgun"},             // 77
    Row{"1.0", "彩色重型步枪", "Color Heavy Rifle"},      // 78
    Row{"1.0", "必杀狙击手", "One Hit Sniper"},           // 79
    Row{"1.0", "彩虹步枪", "RainBolt Rifle"},             // 80
    Row{"1.0", "超级狙击手", "Super Sniper"},             // 81
    Row{"1.0", "超级警察狙击手", "Super Police Sniper"},  // 82
    Row{"1.0", "圣约翰狙击手", "Saint John Sniper"},      // 83
    Row{"1.0", "强力步枪", "Strong Rifle"},               // 84
    Row{"1.0", "圣约翰步枪", "Saint John Rifle"},         // 85
    Row{"1.0", "彩虹", "RainBolt"},                       // 86
    Row{"1.0", "猎枪", "Shotgun"},                        // 87
    Row{"1.0", "彩虹猎枪", "Rainbow Shottgun"},           // 88
    Row{"1.0", "强力机械步枪", "Mech Strong Rifle"},      // 89
    Row{"1.0", "蝙蝠", "Bat"},                            // 90
    Row{"1.0", "平底锅", "Pan"},                          // 91
    Row{"1.0", "剑", "Sword"},                            // 92
    Row{"1.0", "斧头", "Axe"},                            // 93
    Row{"1.0", "我的选择", "Mine Pick"},                  // 94
    Row{"1.0", "莫伊卡诺", "Moicano"},                    // 95
    Row{"1.0", "风格", "Style"},                          // 96
    Row{"1.0", "黑色力量", "Black Power"},                // 97
    Row{"1.0", "中性", "Unisex"},                         // 98
    Row{"1.0", "橙色头发", "Orange Hair"},                // 99
    Row{"1.0", "粉色的网", "Pink Mesh"},                  // 100
    Row{"1.0", "边缘", "Fringe"},                         // 101
    Row{"1.0", "蓝色头发", "Blue Hair"},                  // 102
    Row{"1.0", "忍者", "Ninja"},                          // 103
    Row{"1.0", "女士经典", "Womam Classic"},              // 104
    Row{"1.0", "女人-长", "Woman Long"},                  // 105
    Row{"1.0", "男士经典", "Man Classic"},                // 106
    Row{"1.0", "托佩特", "Topete"},                       // 107
    Row{"1.0", "无", "None"},                             // 108
    Row{"1.0", "焊工头盔", "Welder helmet"},              // 109
    Row{"1.0", "黑色巴拉克拉法帽", "Black Balaclava"},    // 110
    Row{"1.0", "防毒面具", "Gas Mask"},                   // 111
    Row{"1.0", "巴拉克拉法帽", "Balaclava"},              // 112
    Row{"1.0", "山羊胡子", "Goatee"},                     // 113
    Row{"1.0", "黑-长", "Long Black"},                    // 114
    Row{"1.0", "完整的", "Complete"},                     // 115
    Row{"1.0", "小山羊胡子", "Little Goatee"},            // 116
    Row{"1.0", "无", "None"},                             // 117
    Row{"1.0", "头骨巴拉克拉法帽", "Skull Balaclava"},    // 118
    Row{"1.0", "马拉帽", "Mala Hat"},                     // 119
    Row{"1.0", "露营帽", "Camp Hat"},                     // 120
    Row{"1.0", "支持者帽子", "Supporter Hat"},            // 121
    Row{"1.0", "警察帽", "Police Hat"},                   // 122
    Row{"1.0", "飞行员头盔", "Pilot Helmet"},             // 123
    Row{"1.0", "战斗头盔", "Arm Helmet"},                 // 124
    Row{"1.0", "乌贼", "Squid"},                          // 125
    Row{"1.0", "精灵帽子", "Elf Hat"},                    // 126
    Row{"1.0", "布", "Cloth"},                            // 127
    Row{"1.0", "牛仔帽", "Cowboy Hat"},                   // 128
    Row{"1.0", "绿帽", "Green Hat"},                      // 129
    Row{"1.0", "生日", "Birthday"},                       // 130
    Row{"1.0", "冰淇淋……", "Ice Cream..."},               // 131
    Row{"1.0", "平底锅", "Pan"},                          // 132
    Row{"1.0", "角斗士头盔", "Gladiator's Helmet"},       // 133
    Row{"1.0", "沙滩帽", "Beach Hat"},                    // 134
    Row{"1.0", "帽子", "Work Hat"},                       // 135
    Row{"1.0", "圆锥体", "Cone"},                         // 136
    Row{"1.0", "电话头盔", "Helmet with Phone"},          // 137
    Row{"1.0", "粉红兔子", "Pink Bunny"},                 // 138
    Row{"1.0", "无", "None"},                             // 139
    Row{"1.0", "忍者头盔", "Ninja Helmet"},               // 140
    Row{"1.0", "独角兽", "Unicorn"},                      // 141
    Row{"1.0", "幸运帽子", "Lucky Hat"},                  // 142
    Row{"1.0", "冰激凌", "Ice Cream"},                    // 143
    Row{"1.0", "橄榄球头盔", "Rugby Helmet"},             // 144
    Row{"1.0", "海盗", "Pirate"},                         // 145
    Row{"1.0", "国王的皇冠", "King's Crown"},             // 146
    Row{"1.0", "飞行员手机", "Pilot Phone"},              // 147
    Row{"1.0", "黄金头盔", "Golden Helmet"},              // 148
    Row{"1.0", "帽子", "Hat"},                            // 149
    Row{"1.0", "魔术师", "Magician"},                     // 150
    Row{"1.0", "小鲨鱼", "BABY SHARK"},                   // 151
    Row{"1.0", "无", "None"},                             // 152
    Row{"1.0", "海盗", "Pirate"},                         // 153
    Row{"1.0", "太阳眼镜", "Sun Glasses"},                // 154
};

// An array of length zero: size() is 0 and a loop over it runs no times, while front(), back() or
// a subscript would be undefined behaviour.
const std::array<std::string_view, 0> LanguageConfig::arlarr = {};

// Gives the index of the first row whose cell in `column` equals `text`, or -1. The comparison is
// exact, with case and spaces counting: in the English column "PAUSE" gives 25 and "Pause" gives
// -1. Repeated texts are settled by row order: "女战士" stands in rows 4, 44 and 53, and the answer
// is 4, so "War Woman" in row 53 is not reached from the Chinese side. Moving or inserting rows
// can therefore change a translation.
int LanguageConfig::findRow(std::string_view text, int column) {
    // Keeps the column subscript below to the two text columns, since std::array does no bounds
    // check with []. Another column number is answered like a text that is not found, so callers
    // have a single failure value to test.
    if (column != kChinese && column != kEnglish) return -1;
    // Running upwards is what makes the first match win: "帽子" stops at row 135, "Work Hat", and
    // does not get to row 149, "Hat". A missing text costs a pass over the whole table. kRows also
    // sizes the table: too small a value does not compile, and too large a value leaves empty rows
    // at the end, which an empty text would match.
    for (int row = 0; row < kRows; ++row)
        if (languageArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == text) return row;
    // Row 0 is a real hit, so callers must test for a negative result, not for zero.
    return -1;
}

// Works in both directions: "暂停" to English finds row 25 and gives "PAUSE", and "PAUSE" to Chinese
// gives "暂停". The way back need not return the starting text: "顶尖女孩" in row 49 gives "Top Girl",
// which is found first in row 6 and gives "时尚女孩". The result is a view, not a copy. On a hit it
// refers to a literal that lives as long as the program; on a miss it refers to the caller's own
// characters, so the caller must keep those alive or copy the result.
std::string_view LanguageConfig::translate(std::string_view text, int from, int to) {
    // Checked here because the last subscript uses `to` directly. `from` needs no check of its
    // own, since findRow answers -1 for a column it does not accept and the text then comes back
    // unchanged.
    if (to != kChinese && to != kEnglish) return text;
    // Equal `from` and `to` take this path as well and give back the same characters, whether the
    // text is found or not.
    const int row = findRow(text, from);
    // A miss is an ordinary outcome and is not reported: the store's " 5x 聚焦", for example, has no
    // row and is returned as given, leading space included.
    if (row < 0) return text;
    // `row` is at least 0 here, so the cast to an unsigned type cannot turn -1 into a huge index,
    // and it is below kRows because the search stops there. With `to` checked above, both
    // subscripts stay in bounds.
    return languageArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(to)];
}

} // namespace game::localisation
