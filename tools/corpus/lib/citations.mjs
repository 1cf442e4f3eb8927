// Authors and works named wrongly in citations, told by the corpus itself: a
// citation "朝代·作者《作品" seen once or twice that differs by one character
// from one seen many times, in the author with the same work (北梦龙《古今小说》
// → 冯梦龙) or in the work with the same author (吴曾《能改斋温录》 →
// 《能改斋漫录》), takes the frequent form.

// A dynasty (and kingdom) with its dot, the author, the work up to its first part.
const CITATION = /((?:\p{Script=Han}{1,3}·){1,2})(\p{Script=Han}{2,4})《([^《》·]+)(?=[》·])/gu;

// A rare form is seen at most this often; the frequent one this many times as
// often, and at least MIN_FREQUENT times.
const MAX_RARE = 4;
const RATIO = 5;
const MIN_FREQUENT = 3;

function differByOne(a, b) {
    if (a.length !== b.length || a === b) return false;
    let differences = 0;
    for (let i = 0; i < a.length; ++i) {
        if (a[i] !== b[i] && ++differences > 1) return false;
    }
    return true;
}

/** How often each "author《work" is cited in `texts`. */
export function citationCounts(texts) {
    const counts = new Map();
    for (const text of texts) {
        for (const m of text.matchAll(CITATION)) {
            const key = `${m[2]}《${m[3]}`;
            counts.set(key, (counts.get(key) ?? 0) + 1);
        }
    }
    return counts;
}

/**
 * The corrections of rare citations: "author《work" → "author《work" with one
 * character of the author or of the work changed to the frequent form. A rare
 * form near two frequent ones is corrected only when one of them is at least
 * three times as frequent as the other. `keep` lists reviewed forms that stay
 * (two works of one author, two authors of works with one title).
 */
export function citationRepairs(counts, keep = new Set()) {
    const byAuthor = new Map();
    const byWork = new Map();
    for (const [key, n] of counts) {
        if (n < MIN_FREQUENT) continue;
        const [author, work] = key.split('《');
        if (!byAuthor.has(author)) byAuthor.set(author, []);
        byAuthor.get(author).push(key);
        if (!byWork.has(work)) byWork.set(work, []);
        byWork.get(work).push(key);
    }
    const repairs = new Map();
    for (const [key, n] of counts) {
        if (n > MAX_RARE || keep.has(key)) continue;
        const [author, work] = key.split('《');
        const near = [
            ...(byAuthor.get(author) ?? []).filter((k) => differByOne(k.split('《')[1], work)),
            ...(byWork.get(work) ?? []).filter((k) => differByOne(k.split('《')[0], author)),
        ]
            .filter((k) => counts.get(k) >= RATIO * n)
            .sort((a, b) => counts.get(b) - counts.get(a));
        if (near.length === 0) continue;
        if (near.length > 1 && counts.get(near[0]) < 3 * counts.get(near[1])) continue;
        repairs.set(key, near[0]);
    }
    return repairs;
}

/** `text` with its rare citations corrected. Returns the text and how many were. */
export function repairCitations(text, repairs) {
    let changed = 0;
    const out = text.replace(CITATION, (all, dynasty, author, work) => {
        const right = repairs.get(`${author}《${work}`);
        if (right === undefined) return all;
        ++changed;
        return `${dynasty}${right}`;
    });
    return { text: changed === 0 ? text : out, changed };
}

// --- Editorial slips around quotations ----------------------------------------

const DIGITS = '〇一二三四五六七八九';

/** 115 → 一百一十五, 10 → 十, 21 → 二十一: a chapter number as the books print it. */
export function chineseNumeral(n) {
    if (n === 0) return '〇';
    const units = ['', '十', '百', '千'];
    const digits = String(n).split('').map(Number);
    let out = '';
    let zero = false;
    digits.forEach((d, i) => {
        const unit = units[digits.length - 1 - i];
        if (d === 0) {
            zero = out !== '';
            return;
        }
        if (zero) out += '〇';
        zero = false;
        out += d === 1 && unit === '十' && out === '' ? '' : DIGITS[d];
        out += unit;
    });
    return out.replaceAll('〇', '零');
}

// A chapter, volume or act right after the work's title, numbered in Arabic
// figures (《水浒传》第21回); periodicals' issues (第7期) keep theirs.
const ARABIC_CHAPTER = /(?<=》(?:第[一二三四五六七八九十百零]+[卷本部册])?)第(\d{1,3})([回章卷折出节])/gu;

// A date or issue, or an editor's note, that opens the quotation belongs before it:
// 《人民日报》：“1988.12.31披露 → 《人民日报》1988.12.31：“披露.
const NOTE_IN_QUOTE = /：“(\d{4}\.\d{1,2}\.\d{1,2}|\d{4}年第?\d{1,2}期|题注|小序|自注|原注)(?=\p{Script=Han}|[‘“《])/gu;

// A chapter or volume label that opens the quotation belongs before it too, where it
// cannot be the quotation's own words: a bare chapter number of a modern work (an
// author without a dynasty: 沙汀《困兽记》：“十一他 → 沙汀《困兽记》十一：“他), unless a
// counted word follows (“二十年来, “一旦, “三一会儿, “六朝) or it is 一 or 百 alone, which
// open too many words (一切, 百废待兴); 上卷 or 下卷 with the chapter after it; and the 曲 of a
// Yuan or Ming song (元·张养浩《折桂令》：“曲暗室亏心), any song's 曲之七 and a 套曲; an act of a play
// (《生金阁》：“三折怎么 → 《生金阁》三折：“怎么; not 三折肱 nor 百折千回).
const NUMERAL = '[一二三四五六七八九十百零〇]';
const LABEL_IN_QUOTE = new RegExp(
    [
        `(?<=(?:^|[^·\\p{Script=Han}])(?![语典]出)\\p{Script=Han}{2,4}《[^《》]+》)：“(?!百|一(?!${NUMERAL}))(${NUMERAL}{1,4})(?!${NUMERAL}|[年月日岁号个位名句片旦会次天人点些多万千两成倍层等种批分步条项件块元角里斤尺寸未朝代部])(?=\\p{Script=Han})`,
        `(?<=》)：“([上下]卷(?:第${NUMERAL}+[章节])*)(?=\\p{Script=Han})`,
        `(?<=[元明]·\\p{Script=Han}{2,4}《[^《》]+》)：“(曲(?:之${NUMERAL}+)?)(?=\\p{Script=Han})`,
        `(?<=》)：“(曲之${NUMERAL}+)(?=\\p{Script=Han})`,
        `(?<=》)：“(套曲)(?=\\p{Script=Han})`,
        `(?<=》)：“([一二三四五六七八九十]{1,2}折)(?!肱)(?=\\p{Script=Han})`,
    ].join('|'),
    'gu',
);

// Commentary that opens the quotation belongs before it: a preface or note right after
// the title or poem (《诗·小雅·白华》：“序白华 → 《诗·小雅·白华》序：“白华; not 序齿, 注意, nor
// the writer's own name after a letter to him: 《萧注》：“注鄙人), a
// commentator quoting someone (：“裴松之注引李仁之言视人 → 裴松之注引李仁之言：“视人), a work
// quoting a poem or a saying (：“引陈无己诗人穷 → 引陈无己诗：“人穷; not 引动, 引起), and a
// chapter of a work counted in 章 (《老子》：“六十三章夫轻诺 → 《老子》六十三章：“夫轻诺).
const COMMENTARY_IN_QUOTE = new RegExp(
    [
        `(?<=[^序注]》|诗)：“([序注])(?![意重视目定入射音释满齿次列言曲幕时号])(?=\\p{Script=Han}|[‘《])`,
        `：“(\\p{Script=Han}{2,4}[注疏]引[^“”‘’，。：；、]{1,12}?(?:之言|诗|云|曰))(?=\\p{Script=Han})`,
        `(?<=》(?:卷\\p{Script=Han}{1,4})?)：“(引(?![动起得来诱着导发人用])[^“”‘’，。：；、]{1,10}?(?:诗|曰|云|之言))(?=\\p{Script=Han})`,
        `(?<=》)：“(第?${NUMERAL}{1,4}章)(?=\\p{Script=Han})`,
    ].join('|'),
    'gu',
);

// A quotation cut after a comma ends the passage shown: it closes with a full stop
// (“…倒屣迎之，” → “…倒屣迎之。”), at the end of the text or before the next work cited.
const COMMA_ENDS_QUOTE = /，(?=”(?:$|[\p{Script=Han}·]{0,12}《))/gu;

// 於 where it means 于 is written 于 in simplified text; 於 read wū stays (於戏, 於乎, 於穆,
// 於！), and so do the names 樊於期, 於陵 and 於菟.
const YU = /(?<!樊)於(?![戏乎！穆菟陵期铄])/gu;

// A volume number in tens that runs on into the quotation it opens: what follows the
// longest well-formed number belongs to the passage (卷十九一：“向恁么去 → 卷十九：“一向恁么去,
// 卷三十二十：“娘钟情 → 卷三十二：“十娘钟情). Numbers written digit by digit (卷三九) stay.
const RUN_ON_VOLUME = /卷([一二三四五六七八九十]*十[一二三四五六七八九十]*)：“/gu;
const WELL_FORMED_TENS = /^(?:[二三四五六七八九]?十[一二三四五六七八九]?)$/u;

function splitVolume(all, number) {
    if (WELL_FORMED_TENS.test(number)) return null;
    for (let cut = number.length - 1; cut > 0; --cut) {
        if (WELL_FORMED_TENS.test(number.slice(0, cut))) return `卷${number.slice(0, cut)}：“${number.slice(cut)}`;
    }
    return null;
}

// 而而 and 于于 (but 于于然, 关于于) and 以以 (but 所以以) are a character typed twice.
// 的的 is one 的 too (but 目的的, 的的确确).
const DOUBLED = /而(?=而)|于(?=于(?!然))|(?<![所可足是何])以(?=以)|(?<!目)的(?=的(?!确))/gu;

// Square brackets a broken conversion turned into 抜 … 呴 around a word the editor
// put in (“抜绍呴遂勒兵” = “[绍]遂勒兵”); 抜 alone is 扞 (扞格不入). 吹呴 stays.
const BRACKETED = /抜([^抜呴“”，。；]{1,8})呴/gu;

// 模糊 that a broken conversion turned into 凝, in modern explanations only, where
// 凝 never ends a clause nor comes before 不清 (认识凝 = 认识模糊; classical
// quotations keep 万里凝).
const MOHU = /凝(?=不清|而难|一片|[，。；])/gu;

// 乎 that ends a question, written 呼: 况人呼？ (嗟呼！, 呜呼, 称呼 stay).
const HU_QUESTION = /(?<![嗟呜乌於称招欢惊高疾大相直号传])呼(?=？)/gu;

/**
 * The editorial slips of a quotation or a citation set right: Arabic chapter
 * numbers, a date, note, chapter or commentary inside the quotation marks, a title part left empty
 * (《群音类选·》), a character typed twice (unless the idiom `word` doubles it), 呼
 * for the question's 乎, brackets mis-decoded as 抜 … 呴, and in an `explanation`
 * 凝 for 模糊. Returns the
 * text and how many slips of each kind were mended.
 */
export function mendEditorialSlips(text, word = '', { explanation = false } = {}) {
    const changed = { chapters: 0, notes: 0, labels: 0, commentary: 0, commaEnds: 0, yu: 0, volumes: 0, emptyParts: 0, doubled: 0, questions: 0, brackets: 0, mohu: 0 };
    const count = (key) => () => ++changed[key];
    let out = text.replace(ARABIC_CHAPTER, (all, n, unit) => {
        count('chapters')();
        return `第${chineseNumeral(Number(n))}${unit}`;
    });
    out = out.replace(NOTE_IN_QUOTE, (all, note) => {
        count('notes')();
        return `${note}：“`;
    });
    out = out.replace(LABEL_IN_QUOTE, (all, ...labels) => {
        count('labels')();
        return `${labels.slice(0, 6).find((label) => label !== undefined)}：“`;
    });
    out = out.replace(COMMENTARY_IN_QUOTE, (all, ...labels) => {
        count('commentary')();
        return `${labels.slice(0, 4).find((label) => label !== undefined)}：“`;
    });
    if (!explanation) out = out.replace(COMMA_ENDS_QUOTE, () => (count('commaEnds')(), '。'));
    out = out.replace(RUN_ON_VOLUME, (all, number) => {
        const split = splitVolume(all, number);
        if (split === null) return all;
        count('volumes')();
        return split;
    });
    if (!word.includes('於')) out = out.replace(YU, () => (count('yu')(), '于'));
    out = out.replace(/·(?=》)|(?<=《)·/gu, () => (count('emptyParts')(), ''));
    out = out.replace(DOUBLED, (ch) => (word.includes(ch + ch) ? ch : (count('doubled')(), '')));
    out = out.replace(HU_QUESTION, () => (count('questions')(), '乎'));
    out = out.replace(BRACKETED, (all, inserted) => (count('brackets')(), inserted));
    out = out.replace(/抜/gu, () => (count('brackets')(), '扞'));
    if (explanation) out = out.replace(MOHU, () => (count('mohu')(), '模糊'));
    return { text: out, changed };
}

// --- Titles alone -------------------------------------------------------------

const TITLE = /《([^《》·]+)(?=[》·])/gu;
// Short titles differ by one character from other works too often (《续汉书》,
// 《东游记》); long ones seldom (《初刻折案惊奇》).
const MIN_TITLE = 5;
const TITLE_RATIO = 10;
const MIN_FREQUENT_TITLE = 10;

/**
 * The corrections of long work titles, by whoever is cited: a title of five
 * characters or more seen at most twice, one character from only one title
 * seen at least ten times and ten times as often, is that title
 * (《二十年目睹之怪现象》 → 《二十年目睹之怪现状》). Returns Map wrong → right.
 */
export function titleRepairs(texts) {
    const counts = new Map();
    for (const text of texts) {
        for (const m of text.matchAll(TITLE)) counts.set(m[1], (counts.get(m[1]) ?? 0) + 1);
    }
    const frequent = [...counts].filter(([title, n]) => n >= MIN_FREQUENT_TITLE && title.length >= MIN_TITLE);
    const repairs = new Map();
    for (const [title, n] of counts) {
        if (n > 2 || title.length < MIN_TITLE) continue;
        const near = frequent.filter(([other, m]) => m >= TITLE_RATIO * n && differByOne(title, other));
        if (near.length === 1) repairs.set(title, near[0][0]);
    }
    return repairs;
}

/** `text` with its long titles corrected. Returns the text and how many were. */
export function repairTitles(text, repairs) {
    let changed = 0;
    const out = text.replace(TITLE, (all, title) => {
        const right = repairs.get(title);
        if (right === undefined) return all;
        ++changed;
        return `《${right}`;
    });
    return { text: changed === 0 ? text : out, changed };
}
