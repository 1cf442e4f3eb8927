import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { passageRepairs, repairPassages } from '../lib/passages.mjs';

// Each case: the quotations of several entries (one text each, with their idioms),
// and what the text of the last entry becomes.
function repaired(quotations, keep = []) {
    const texts = quotations.map(([, text]) => [text]);
    const repairs = passageRepairs(texts, quotations.map(([word]) => word), keep);
    const last = quotations.length - 1;
    return repairPassages(texts[last][0], repairs.get(last) ?? []).text;
}

const ZHI = '《战国策·齐策》：“跖之狗吠尧，非贵跖而贱尧也，狗固吠非其主也。”';
const ZHI_WRONG = '《战国策·齐策》：“跖之狗吠尧，非贵跖而践尧也，狗固吠非其主也。”';

describe('a quotation takes the reading other idioms quote the passage with', () => {
    const cases = [
        ['one character against two entries (狗吠非主)', [['桀犬吠尧', ZHI], ['跖狗吠尧', ZHI], ['狗吠非主', ZHI_WRONG]], [], ZHI],
        ['one entry against one is no majority', [['跖狗吠尧', ZHI], ['狗吠非主', ZHI_WRONG]], [], ZHI_WRONG],
        ['a character of the idiom stays', [['桀犬吠尧', ZHI], ['跖狗吠尧', ZHI], ['贵跖践尧', ZHI_WRONG]], [], ZHI_WRONG],
        ['a reviewed reading stays', [['桀犬吠尧', ZHI], ['跖狗吠尧', ZHI], ['狗吠非主', ZHI_WRONG]], ['跖而践尧'], ZHI_WRONG],
        [
            'numerals stay (chapters differ)',
            [
                ['甲乙', '“天下大势，分久必合，第三回合久必分。”'],
                ['丙丁', '“天下大势，分久必合，第三回合久必分。”'],
                ['戊己', '“天下大势，分久必合，第五回合久必分。”'],
            ],
            [],
            '“天下大势，分久必合，第五回合久必分。”',
        ],
        [
            'a doubled character stays (行迈靡靡)',
            [
                ['甲乙', '“彼黍离离，彼稷之苗。行迈磨靡，中心摇摇。”'],
                ['丙丁', '“彼黍离离，彼稷之苗。行迈磨靡，中心摇摇。”'],
                ['中心摇摇', '“彼黍离离，彼稷之苗。行迈靡靡，中心摇摇。”'],
            ],
            [],
            '“彼黍离离，彼稷之苗。行迈靡靡，中心摇摇。”',
        ],
        [
            'text outside the quotation is left alone',
            [['桀犬吠尧', ZHI], ['跖狗吠尧', ZHI], ['狗吠非主', `${ZHI_WRONG}非贵跖而践尧也，狗固吠非其主也。`]],
            [],
            `${ZHI}非贵跖而践尧也，狗固吠非其主也。`,
        ],
    ];
    for (const [title, quotations, keep, expected] of cases) {
        test(title, () => assert.equal(repaired(quotations, keep), expected));
    }
});
