import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { cleanText } from '../lib/clean-text.mjs';
import { chineseNumeral, citationCounts, citationRepairs, mendEditorialSlips, repairCitations, repairTitles, titleRepairs } from '../lib/citations.mjs';

function table(name, fn, cases) {
    describe(name, () => {
        for (const [title, ...args] of cases) {
            const expected = args.pop();
            test(title, () => assert.deepEqual(fn(...args), expected));
        }
    });
}

// A corpus where each citation is seen `n` times.
const cited = (pairs) => pairs.flatMap(([citation, n]) => Array(n).fill(`${citation}》：“……”`));

describe('rare citations take the frequent form one character away', () => {
    const texts = cited([
        ['五代·王定保《唐摭言', 34],
        ['五代·王定宝《唐摭言', 4],
        ['明·冯梦龙《古今小说·明悟禅师赶五戒', 59],
        ['明·北梦龙《古今小说', 1],
        ['宋·朱熹《朱子语类', 44],
        ['宋·朱熹《朱子谏类', 1],
        ['南朝·梁·钟嵘《诗品', 15],
        ['南朝·梁·锺嵘《诗品', 3],
        ['明·冯梦龙《醒世恒言', 208],
        ['明·冯梦龙《警世通言', 132],
        ['明·冯梦龙《醒世通言', 2],
        ['唐·韩愈《原道', 10],
        ['唐·韩愈《原毁', 1],
        ['清·李汝珍《镜花缘', 3],
        ['清·李当珍《镜花缘', 1],
        ['宋·洪迈《容斋随笔', 30],
        ['宋·洪迈《容斋三笔', 6],
    ]);
    const repairs = citationRepairs(citationCounts(texts), new Set(['韩愈《原毁']));
    table('corrections', (text) => repairCitations(text, repairs).text, [
        ['an author (王定宝 → 王定保), seen four times', '五代·王定宝《唐摭言》卷三', '五代·王定保《唐摭言》卷三'],
        ['an author whose work is cited with a part', '明·北梦龙《古今小说·明悟禅师赶五戒》', '明·冯梦龙《古今小说·明悟禅师赶五戒》'],
        ['a work of the same author (朱子谏类 → 朱子语类)', '宋·朱熹《朱子谏类》卷五', '宋·朱熹《朱子语类》卷五'],
        ['a traditional form of a name, in an example', '——南朝·梁·锺嵘《诗品》', '——南朝·梁·钟嵘《诗品》'],
        ['between two frequent works neither wins', '明·冯梦龙《醒世通言》', '明·冯梦龙《醒世通言》'],
        ['a reviewed work of the same author stays', '唐·韩愈《原毁》', '唐·韩愈《原毁》'],
        ['a work seen three times is not frequent enough to win', '清·李当珍《镜花缘》', '清·李当珍《镜花缘》'],
        ['a real work seen six times stays', '宋·洪迈《容斋三笔》', '宋·洪迈《容斋三笔》'],
        ['a name without its dynasty is no citation', '王定宝《唐摭言》', '王定宝《唐摭言》'],
    ]);
    test('the corrections are counted', () => {
        assert.deepEqual(repairCitations('五代·王定宝《唐摭言》；宋·朱熹《朱子谏类》', repairs).changed, 2);
    });
});

describe('rare long titles take the frequent title one character away, whoever is cited', () => {
    const texts = [
        ...Array(12).fill('——清·吴趼人《二十年目睹之怪现状》第四回'),
        ...Array(12).fill('《西游记》第三回'),
        ...Array(12).fill('《初刻拍案惊奇》卷一'),
        ...Array(12).fill('《二刻拍案惊奇》卷一'),
        '《二十年目睹之怪现象》第八十回',
        '《东游记》第一回',
        '《初刻白案惊奇》',
        '《三刻拍案惊奇》',
    ];
    const repairs = titleRepairs(texts);
    table('corrections', (text) => repairTitles(text, repairs).text, [
        ['a long title', '——《二十年目睹之怪现象》第八十回', '——《二十年目睹之怪现状》第八十回'],
        ['a short title is another work', '《东游记》第一回', '《东游记》第一回'],
        ['a title one character from the frequent one', '《初刻白案惊奇》', '《初刻拍案惊奇》'],
        ['a title near two frequent ones stays', '《三刻拍案惊奇》', '《三刻拍案惊奇》'],
    ]);
});

table('chapter numbers as the books print them', chineseNumeral, [
    ['one digit', 7, '七'],
    ['ten', 10, '十'],
    ['teens', 17, '十七'],
    ['tens', 80, '八十'],
    ['a hundred and more', 115, '一百一十五'],
    ['a zero inside', 101, '一百零一'],
    ['a hundred and ten', 110, '一百一十'],
]);

table('editorial slips around quotations', (text, word) => mendEditorialSlips(text, word).text, [
    ['an Arabic chapter after the title', '清·曹雪芹《红楼梦》第17回：“尚且瞠目无语”', '', '清·曹雪芹《红楼梦》第十七回：“尚且瞠目无语”'],
    ['a chapter after a numbered volume', '姚雪垠《李自成》第一卷第21章：“一个女', '', '姚雪垠《李自成》第一卷第二十一章：“一个女'],
    ['an issue of a periodical keeps its figures', '《求是》1996年第17期：“这类机构', '', '《求是》1996年第17期：“这类机构'],
    ['a number inside a quotation stays', '“第17回书', '', '“第17回书'],
    ['a date opening the quotation goes before it', '《人民日报》：“1988.12.31披露了我们', '', '《人民日报》1988.12.31：“披露了我们'],
    ['an issue opening the quotation', '《求是》：“1996年第17期这类机构', '', '《求是》1996年第17期：“这类机构'],
    ['an editor\'s note opening the quotation', '宋·朱熹《中庸章句》：“题注中者，不偏不倚', '', '宋·朱熹《中庸章句》题注：“中者，不偏不倚'],
    ['a preface', '《诗经·唐风·杕杜》：“小序《杕杜》刺时也。', '', '《诗经·唐风·杕杜》小序：“《杕杜》刺时也。'],
    ['序 after a poem', '唐·韩愈《郓州溪堂诗》：“序而公承死亡之后，剥肤椎髓。”', '', '唐·韩愈《郓州溪堂诗》序：“而公承死亡之后，剥肤椎髓。”'],
    ['a note after a history', '《三国志·蜀书·诸葛亮传》：“注使百姓困于豺狼之吻。”', '', '《三国志·蜀书·诸葛亮传》注：“使百姓困于豺狼之吻。”'],
    ['注意 is the quotation\'s own', '管桦《不讲理的人》：“注意到两个老头变颜变色的样子。”', '', '管桦《不讲理的人》：“注意到两个老头变颜变色的样子。”'],
    ['the writer\'s name after a letter to him', '宋·李觏《名公手书·萧注》：“注鄙人，然而有志于圣贤之术。”', '', '宋·李觏《名公手书·萧注》：“注鄙人，然而有志于圣贤之术。”'],
    ['a commentator quoting someone', '《诗·召南·何彼襛矣序》：“孔颖达疏引晋皇甫谧云武王五男二女。”', '', '《诗·召南·何彼襛矣序》孔颖达疏引晋皇甫谧云：“武王五男二女。”'],
    ['a work quoting a poem', '宋·庄季裕《鸡肋编》卷下：“引陈无己诗人穷令智短。”', '', '宋·庄季裕《鸡肋编》卷下引陈无己诗：“人穷令智短。”'],
    ['引动 is the quotation\'s own', '元·王子一《误入桃源》第四折：“引动这撩云拨雨心，想起那闭月羞花貌。”', '', '元·王子一《误入桃源》第四折：“引动这撩云拨雨心，想起那闭月羞花貌。”'],
    ['a chapter in 章', '《老子》：“六十三章夫轻诺必寡信，多易必多难。”', '', '《老子》六十三章：“夫轻诺必寡信，多易必多难。”'],
    ['an act of a play', '元·武汉臣《生金阁》：“三折怎么不由分说。”', '', '元·武汉臣《生金阁》三折：“怎么不由分说。”'],
    ['a song suite', '元·侯克中《醉花阴》：“套曲你纵宝马，跳金鞍。”', '', '元·侯克中《醉花阴》套曲：“你纵宝马，跳金鞍。”'],
    ['三折肱 is the passage\'s', '《左传》：“三折肱知为良医。”', '', '《左传》：“三折肱知为良医。”'],
    ['百折 is the passage\'s', '赵朴初《偈》：“百折千回心不退。”', '', '赵朴初《偈》：“百折千回心不退。”'],
    ['a quotation cut after a comma ends with a full stop', '《三国志·魏书·王粲传》：“闻粲在门，倒屣迎之，”', '', '《三国志·魏书·王粲传》：“闻粲在门，倒屣迎之。”'],
    ['so before the next work', '《孟子》：“兄弟妻子离散，”《史记》：“甲。”', '', '《孟子》：“兄弟妻子离散。”《史记》：“甲。”'],
    ['a comma inside a quotation going on stays', '他说：“好，”又走了。', '', '他说：“好，”又走了。'],
    ['a volume number running on into the quotation', '宋·释普济《五灯会元》卷十九一：“向恁么去，路绝人稀。”', '', '宋·释普济《五灯会元》卷十九：“一向恁么去，路绝人稀。”'],
    ['tens running on', '明·冯梦龙《警世通言》卷三十二十：“娘钟情所欢。”', '', '明·冯梦龙《警世通言》卷三十二：“十娘钟情所欢。”'],
    ['a well-formed volume and one written digit by digit stay', '《朱子语类》卷二十七：“甲。”《朱子语类》卷三四：“乙。”', '', '《朱子语类》卷二十七：“甲。”《朱子语类》卷三四：“乙。”'],
    ['的 typed twice', '提出一些与众不同的的奇特的主张。', '', '提出一些与众不同的奇特的主张。'],
    ['目的的 and 的的确确 stay', '达到目的的心情，它却的的确确来了。', '', '达到目的的心情，它却的的确确来了。'],
    ['於 that means 于', '《史记·殷本纪》：“帝纣大冣乐戏於沙丘。”', '', '《史记·殷本纪》：“帝纣大冣乐戏于沙丘。”'],
    ['於 read wū and in names stays', '《尚书》：“於！予击石拊石。”《战国策》：“樊於期偏袒。”', '', '《尚书》：“於！予击石拊石。”《战国策》：“樊於期偏袒。”'],
    ['a chapter number of a modern work', '沙汀《困兽记》：“十一他既不满意', '', '沙汀《困兽记》十一：“他既不满意'],
    ['a chapter numbered digit by digit', '克非《春潮急》：“二五我嘴皮都磨起茧巴', '', '克非《春潮急》二五：“我嘴皮都磨起茧巴'],
    ['a number counting what follows stays', '毛泽东《新民主主义论》：“二十年来，', '', '毛泽东《新民主主义论》：“二十年来，'],
    ['一 ending a run that makes a word stays', '郭沫若《创造十年续篇》：“三一会儿要和你', '', '郭沫若《创造十年续篇》：“三一会儿要和你'],
    ['一 alone opens too many words', '毛泽东《论持久战》：“一叶障目，', '', '毛泽东《论持久战》：“一叶障目，'],
    ['a classical work with a dynasty keeps its numbers', '唐·张文成《游仙窟》：“十娘怜悯客人', '', '唐·张文成《游仙窟》：“十娘怜悯客人'],
    ['no author but 语出', '语出《礼记·大学》：“十目所视', '', '语出《礼记·大学》：“十目所视'],
    ['six dynasties stay', '余秋雨《文化苦旅·五城记》：“六朝金粉', '', '余秋雨《文化苦旅·五城记》：“六朝金粉'],
    ['a volume', '明·王守仁《传习录》：“上卷若解向里寻求', '', '明·王守仁《传习录》上卷：“若解向里寻求'],
    ['a volume with its chapter and section', '陶成章《浙案纪略》：“上卷第四章第二节其同乡', '', '陶成章《浙案纪略》上卷第四章第二节：“其同乡'],
    ['the 曲 of a Yuan song', '元·关汉卿《斗鹌鹑·女校尉》：“曲茶余饭饱邀故友', '', '元·关汉卿《斗鹌鹑·女校尉》曲：“茶余饭饱邀故友'],
    ['a numbered song', '清·郑燮《道情》：“曲之七撮几句盲辞瞎话', '', '清·郑燮《道情》曲之七：“撮几句盲辞瞎话'],
    ['曲 of a Tang poem is its text', '唐·白居易《琵琶行》：“曲罢曾教善才服', '', '唐·白居易《琵琶行》：“曲罢曾教善才服'],
    ['a year that is the quotation\'s own text stays', '：“1949年，', '', '：“1949年，'],
    ['an empty title part', '——明·胡文焕《群音类选·》', '', '——明·胡文焕《群音类选》'],
    ['而 typed twice', '能欲多而而事欲鲜', '', '能欲多而事欲鲜'],
    ['于 typed twice', '尧乃微服游于于康衢', '', '尧乃微服游于康衢'],
    ['于于然 is a word (《庄子》)', '于于然来', '', '于于然来'],
    ['以 typed twice, but 所以以 stays', '以以经籍自娱，所以以五尺指儿童', '', '以经籍自娱，所以以五尺指儿童'],
    ['a doubling the idiom holds stays', '其言于于', '于于而来', '其言于于'],
    ['呼 ending a question is 乎', '困兽犹斗，况人呼？', '', '困兽犹斗，况人乎？'],
    ['呜呼, 嗟呼 and 称呼 stay', '呜呼！嗟呼？何称呼？', '', '呜呼！嗟呼？何称呼？'],
    ['brackets mis-decoded around an inserted word (无须之祸)', '《三国志·魏志·袁绍传》：“抜绍呴遂勒兵捕诸阉人', '', '《三国志·魏志·袁绍传》：“绍遂勒兵捕诸阉人'],
    ['抜 alone is 扞', '比喻不调协，抜格不入。', '', '比喻不调协，扞格不入。'],
    ['吹呴 stays', '若吹呴呼吸，吐故纳新', '', '若吹呴呼吸，吐故纳新'],
]);

table('模糊 mis-decoded as 凝, in explanations only', (text, explanation) => mendEditorialSlips(text, '', { explanation }).text, [
    ['before 不清', '迷蒙：形容凝不清的样子。', true, '迷蒙：形容模糊不清的样子。'],
    ['ending a clause', '对事物的认识凝。', true, '对事物的认识模糊。'],
    ['凝视 stays', '凝视远方，凝神静听。', true, '凝视远方，凝神静听。'],
    ['a quotation keeps its 凝', '愁云惨淡万里凝。', false, '愁云惨淡万里凝。'],
]);

table('names and titles miswritten wherever they occur (reviewed fixes)', (text) => cleanText(text, '寸步不离'), [
    ['昿 is 昉 in every text', '南朝·梁·任昿《述异记》卷上：“寸步不离。”', '南朝·梁·任昉《述异记》卷上：“寸步不离。”'],
    ['秅 is 禛, 王十 is 王士', '清·王十秅《然灯记闻》', '清·王士禛《然灯记闻》'],
    ['昻 is 昇', '清·洪昻《长生殿》', '清·洪昇《长生殿》'],
    ['梦粱录', '宋·吴自牧《梦梁录·山川神》', '宋·吴自牧《梦粱录·山川神》'],
    ['曾慥, written 曾憊 in the texts', '宋·曾憊《类说》卷四十七：“寸步不离。”', '宋·曾慥《类说》卷四十七：“寸步不离。”'],
    ['方孝孺 and 挥麈后录', '明·方孝儒《送龚彦佐序》：“寸步不离。”宋·王明清《挥尘后录》卷六：“寸步不离。”', '明·方孝孺《送龚彦佐序》：“寸步不离。”宋·王明清《挥麈后录》卷六：“寸步不离。”'],
    ['吴趼人 and 石玉昆', '——清·吴研人《九命奇冤》；清·石昆玉《三侠五义》', '——清·吴趼人《九命奇冤》；清·石玉昆《三侠五义》'],
    ['高明 of 琵琶记', '元本高明《琵琶记·旌表》', '元高明《琵琶记·旌表》'],
    ['胡笳十八拍', '汉·蔡琰《胡茄十八折》', '汉·蔡琰《胡笳十八拍》'],
    ['笃行之 (《礼记·中庸》)', '慎思之，明辩之，驾行之。', '慎思之，明辨之，笃行之。'],
    ['《诗·小雅·小旻》, 《烝民》, 郤诜', '《诗·小雅·小昮》；《诗·大雅·焌民》；《晋书·鄐诜传》。', '《诗·小雅·小旻》；《诗·大雅·烝民》；《晋书·郤诜传》。'],
    ['涯涘 stays where 龙涘 is 龙髯', '不见涯涘。乃抱其弓与龙涘号。', '不见涯涘。乃抱其弓与龙髯号。'],
    ['晁补之《引驾行》stays', '宋·晁补之《引驾行·永嘉郡》', '宋·晁补之《引驾行·永嘉郡》'],
]);
