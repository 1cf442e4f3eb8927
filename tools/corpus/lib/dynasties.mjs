// The dynasty cited before a well-known author: the texts sometimes give the
// wrong one (五代·温庭筠 for 唐·温庭筠). A reviewed table settles it, since no
// count can: an author may be cited often with a wrong dynasty. Pure functions.

const NAMES = '先秦|春秋|战国|西汉|东汉|汉|三国|魏|蜀|吴|楚|西晋|东晋|晋|南朝|北朝|北魏|北齐|北周|隋|唐|五代|南唐|前蜀|后蜀|宋|北宋|南宋|齐|梁|粱|陈|辽|金|元|明|清';
// Nothing but dynasties: "南朝梁", "五代·楚", not the title "唐诗纪事".
const DYNASTY_CHAIN = new RegExp(`^(?:${NAMES})(?:·?(?:${NAMES}))*·?$`, 'u');
// A finer name of the table's dynasty stays: 北宋 and 南宋 are 宋.
const REFINES = /^[北南东西]/u;
const LEAD = '(?<=^|[^\\p{Script=Han}·]|语出|语本|见|引|典出|事见)';

const patterns = new WeakMap();

function patternOf(table) {
    if (!patterns.has(table)) {
        const names = Object.keys(table).sort((a, b) => b.length - a.length);
        const chain = `(?:${NAMES})(?:·?(?:${NAMES}))*·?`;
        patterns.set(table, new RegExp(`${LEAD}(${chain})·(${names.join('|')})(?=《|[^\\p{Script=Han}]|$)`, 'gu'));
    }
    return patterns.get(table);
}

/**
 * The citations of `text` ("朝代·作者") of an author in `table` (author →
 * dynasty, "·" between the parts: "南朝·梁") with the table's dynasty.
 * Returns { text, changed }.
 */
export function correctDynasties(text, table) {
    if (Object.keys(table).length === 0) return { text, changed: 0 };
    let changed = 0;
    const out = text.replace(patternOf(table), (whole, dynasty, author) => {
        const plain = dynasty.replaceAll('·', '');
        const wanted = table[author].replaceAll('·', '');
        if (!DYNASTY_CHAIN.test(dynasty) || dynasty === table[author]) return whole;
        if (plain.length === wanted.length + 1 && plain.endsWith(wanted) && REFINES.test(plain)) return whole;
        ++changed;
        return `${table[author]}·${author}`;
    });
    return { text: out, changed };
}

/** Whether `text` cites an author of `table` with another dynasty (the report's scan). */
export function hasWrongDynasty(text, table) {
    return correctDynasties(text, table).changed > 0;
}
