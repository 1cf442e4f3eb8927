import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import {
    applyOverride,
    brokenReason,
    formatPinyin,
    initialsOf,
    repairColonLoss,
    splitCitation,
    syllableCount,
    tidyNumbering,
} from '../lib/corpus-text.mjs';

describe('repairColonLoss restores characters merged by the lost colon bytes', () => {
    const cases = [
        ['"。后" merged into ◇', '服从◇泛指归顺', '服从。后泛指归顺', 1],
        ['"。含" merged into ‖', '喻平庸之辈‖轻蔑或诙谐意。', '喻平庸之辈。含轻蔑或诙谐意。', 1],
        ['two remains in one text', '良很≤费心思◇比喻', '良很。很费心思。后比喻', 2],
        ['○ used as zero stays', '《太平御览》卷四○七', '《太平御览》卷四○七', 0],
        ['the note mark after a full stop stays', '加班熬夜是～。‖也说家常饭。', '加班熬夜是～。‖也说家常饭。', 0],
        ['ordinary punctuation stays', '语出《老子》“哀者胜矣。”…～', '语出《老子》“哀者胜矣。”…～', 0],
    ];
    for (const [name, input, expected, count] of cases) {
        test(name, () => assert.deepEqual(repairColonLoss(input), { text: expected, repaired: count }));
    }
});

describe('brokenReason finds text that must not be shown', () => {
    const cases = [
        ['clean text with a year and numbered senses', '1992年联合摄制。①指弃官归隐。②指隐者装束。', null],
        ['pinyin and Latin words inside Chinese', '，又ākiū鲁迅著名小说［梵amitbha］', null],
        ['a real question mark', "何乃故也?'止广宿亭下。", null],
        ['hex code run', '超越生死两端的涅fd21！本辰纭', 'hex code run'],
        ['replacement character', '一捧泥土\uFFFD', 'replacement character'],
        ['private-use character', '见\uE000字', 'private-use character'],
        ['box drawing from a mis-decoded run', '语出《汉┦椤ぱ钽⒋》', 'box-drawing character'],
        ['bopomofo separator', '请尝尝ㄧ都是～的', 'bopomofo'],
        ['lost character at the start', '?黾bēisháo梘，古同杯', 'lost character'],
        ['lost character opening a quotation', '亦作"?渐防萌"。', 'lost character'],
        ['unrepaired symbol of GBK row A1', '比喻不识货↓', 'stray GBK symbol'],
        ['the note mark after a full stop', '加班熬夜是～。‖也说家常饭。', null],
    ];
    for (const [name, input, expected] of cases) {
        test(name, () => assert.equal(brokenReason(input), expected));
    }
    test('a colon-loss remain counts as broken until repaired', () => {
        assert.equal(brokenReason('服从◇泛指'), 'stray GBK symbol');
        assert.equal(brokenReason(repairColonLoss('服从◇泛指').text), null);
    });
});

describe('tidyNumbering', () => {
    const cases = [
        ['a lone leading 1. goes', '1.谓满座皆惊服。', '谓满座皆惊服。'],
        ['a cross reference keeps its text', '1.见"一坐尽惊"。', '见"一坐尽惊"。'],
        ['several senses keep their numbers on one line', '1.一条河流。 \n2.满河。', '1.一条河流。 2.满河。'],
        ['an empty trailing sense goes', '1.亦作"一哄而散"。 \n2.', '亦作"一哄而散"。'],
        ['text without numbering stays', '哀伤的思绪如同潮涌一般。', '哀伤的思绪如同潮涌一般。'],
        ['a decimal number is no sense number', '1.5倍于常人。', '1.5倍于常人。'],
    ];
    for (const [name, input, expected] of cases) {
        test(name, () => assert.equal(tidyNumbering(input), expected));
    }
});

describe('splitCitation moves the 语出/语本 sentence to the derivation', () => {
    const cases = [
        [
            'citation first, opening quote lost in the data',
            '语出《老子》故抗兵相加，哀者胜矣。”抗，举；加，当。谓受压的一方必能获胜。',
            '抗，举；加，当。谓受压的一方必能获胜。',
            '语出《老子》故抗兵相加，哀者胜矣。”',
        ],
        [
            'citation after the gloss, in straight quotes',
            '谓使各种不同的思想归于一致。语出《易．系辞下》"天下同归而殊涂﹐一致而百虑。"',
            '谓使各种不同的思想归于一致。',
            '语出《易．系辞下》"天下同归而殊涂﹐一致而百虑。"',
        ],
        [
            'commentary quoted right after the citation goes with it',
            `语本《左传》"古人有言曰'虽鞭之长，不及马腹。'"杜预注"言非所击。"谓鞭子虽长，不应打到马肚上。`,
            '谓鞭子虽长，不应打到马肚上。',
            `语本《左传》"古人有言曰'虽鞭之长，不及马腹。'"杜预注"言非所击。"`,
        ],
        [
            'nested quotation ending the sentence',
            `语出《论语．阳货》"子曰'饱食终日，难矣哉!'"后谓无所事事为"博弈犹贤"。`,
            '后谓无所事事为"博弈犹贤"。',
            `语出《论语．阳货》"子曰'饱食终日，难矣哉!'"`,
        ],
        [
            'titles followed by a story keep the story in the explanation',
            '语出《晋书·苻坚载记》及《谢玄传》前秦苻坚进犯中原，被晋军打败。后用草木皆兵”形容恐惧。',
            '前秦苻坚进犯中原，被晋军打败。后用草木皆兵”形容恐惧。',
            '语出《晋书·苻坚载记》及《谢玄传》',
        ],
        [
            'several numbered senses stay whole',
            '1.用兵以迅速为贵。语本《孙子．九地》"兵之情主速。" 2.比喻处事以迅速为贵。',
            '1.用兵以迅速为贵。语本《孙子．九地》"兵之情主速。" 2.比喻处事以迅速为贵。',
            '',
        ],
        ['a bare title takes its full stop along', '比喻各自爱好不同。语本《论语》。', '比喻各自爱好不同。', '语本《论语》。'],
        ['语出 inside a sentence is no citation', '此语出《论语》，后多用之。', '此语出《论语》，后多用之。', ''],
        ['no citation at all', '见"一坐尽惊"。', '见"一坐尽惊"。', ''],
    ];
    for (const [name, input, explanation, derivation] of cases) {
        test(name, () => assert.deepEqual(splitCitation(input), { explanation, derivation }));
    }
});

describe('pinyin helpers', () => {
    const initials = [
        ['tone marks', 'ā bí dì yù', 'abdy'],
        ['ü syllables give the plain letter', 'lǜ lǘ nǚ', 'lln'],
        ['a comma of the idiom is no syllable', 'ài zé jiā zhū xī, wù zé zhuì zhū yuān', 'azjzxwzzzy'],
        ['neutral tone and capitals', 'Pó po', 'pp'],
    ];
    for (const [name, input, expected] of initials) {
        test(`initialsOf: ${name}`, () => assert.equal(initialsOf(input), expected));
    }

    test('formatPinyin separates syllables by one blank and attaches commas', () => {
        const items = [
            { text: 'bǐ', isHan: true },
            { text: 'yī', isHan: true },
            { text: 'shí', isHan: true },
            { text: '，', isHan: false },
            { text: 'cǐ', isHan: true },
            { text: 'yī', isHan: true },
            { text: 'shí', isHan: true },
        ];
        assert.equal(formatPinyin(items), 'bǐ yī shí, cǐ yī shí');
    });

    test('applyOverride takes the reviewed reading and leaves other idioms alone', () => {
        const overrides = { 朝三暮四: 'zhāo sān mù sì' };
        assert.deepEqual(applyOverride('朝三暮四', 'cháo sān mù sì', overrides), {
            pinyin: 'zhāo sān mù sì',
            overridden: true,
        });
        assert.deepEqual(applyOverride('一模一样', 'yī mú yī yàng', overrides), {
            pinyin: 'yī mú yī yàng',
            overridden: false,
        });
    });

    test('applyOverride rejects an override that does not fit the idiom', () => {
        for (const wrong of ['zhāo sān mù', 'zhāo sān  mù sì', ' zhāo sān mù sì']) {
            assert.throws(() => applyOverride('朝三暮四', 'x', { 朝三暮四: wrong }), /one syllable per character/u);
        }
    });
});

describe('the reviewed tables shipped with the step', () => {
    const folder = new URL('../', import.meta.url);
    const overrides = JSON.parse(readFileSync(new URL('pinyin-overrides.json', folder), 'utf8'));
    const broken = JSON.parse(readFileSync(new URL('broken-idioms.json', folder), 'utf8'));
    const syllable = /^[a-zāáǎàēéěèīíǐìōóǒòūúǔùüǖǘǚǜ]+[,;]?$/u;

    test('every override gives one well-formed syllable per character', () => {
        for (const [word, pinyin] of Object.entries(overrides)) {
            const han = [...word].filter((ch) => /\p{Script=Han}/u.test(ch)).length;
            assert.equal(syllableCount(pinyin), han, word);
            for (const s of pinyin.split(' ')) assert.match(s, syllable, `${word}: ${pinyin}`);
            assert.doesNotThrow(() => applyOverride(word, '', overrides));
        }
    });

    test('the garbled headword list holds distinct idioms without overrides', () => {
        assert.ok(Array.isArray(broken.idioms) && broken.idioms.length > 0);
        assert.equal(new Set(broken.idioms).size, broken.idioms.length);
        for (const word of broken.idioms) assert.ok(!Object.hasOwn(overrides, word), word);
    });
});
