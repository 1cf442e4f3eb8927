import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { applyPhraseReadings, initialsOf, readingOf } from '../lib/corpus-text.mjs';

const readJson = (name) => JSON.parse(readFileSync(new URL(`../${name}`, import.meta.url), 'utf8'));
const phrases = readJson('phrase-readings.json');
const overrides = readJson('pinyin-overrides.json');

// Idioms pinyin-pro misreads, with its reading and the right one.
const HARD_CASES = [
    ['本末倒置', 'běn mò dǎo zhì', 'běn mò dào zhì'],
    ['气势磅礴', 'qì shì bàng bó', 'qì shì páng bó'],
    ['大气磅礴', 'dà qì bàng bó', 'dà qì páng bó'],
    ['嚣张一时', 'áo zhāng yī shí', 'xiāo zhāng yī shí'],
    ['被坚执锐', 'bèi jiān zhí ruì', 'pī jiān zhí ruì'],
    ['箪食壶浆', 'dān shí hú jiāng', 'dān sì hú jiāng'],
    ['车载斗量', 'chē zài dòu liáng', 'chē zài dǒu liáng'],
    ['泰山北斗', 'tài shān běi dòu', 'tài shān běi dǒu'],
    ['生吞活剥', 'shēng tūn huó bāo', 'shēng tūn huó bō'],
    ['一蹶不振', 'yī juě bù zhèn', 'yī jué bù zhèn'],
    ['一应俱全', 'yī yìng jù quán', 'yī yīng jù quán'],
    ['只争朝夕', 'zhī zhēng zhāo xī', 'zhǐ zhēng zhāo xī'],
    ['另辟蹊径', 'lìng pì qī jìng', 'lìng pì xī jìng'],
    ['对簿公堂', 'duì bó gōng táng', 'duì bù gōng táng'],
    ['豁然开朗', 'huō rán kāi lǎng', 'huò rán kāi lǎng'],
    ['长篇累牍', 'cháng piān lèi dú', 'cháng piān lěi dú'],
    ['长幼有叙', 'cháng yòu yǒu xù', 'zhǎng yòu yǒu xù'],
    ['重熙累叶', 'zhòng xī lèi yè', 'chóng xī lěi yè'],
    ['重手累足', 'zhòng shǒu lèi zú', 'chóng shǒu lěi zú'],
    ['铺眉苫眼', 'pū méi shān yǎn', 'pū méi shàn yǎn'],
    ['屯蹶否塞', 'tún juě fǒu sāi', 'zhūn jué pǐ sè'],
    ['参横斗转', 'cān héng dòu zhuǎn', 'shēn héng dǒu zhuǎn'],
    ['太阿倒持', 'tài ā dǎo chí', 'tài ē dào chí'],
    ['靡靡之乐', 'mí mí zhī lè', 'mǐ mǐ zhī yuè'],
    ['龙争虎斗', 'lóng zhēng hǔ dòu', 'lóng zhēng hǔ dòu'],
    ['颠倒黑白', 'diān dǎo hēi bái', 'diān dǎo hēi bái'],
    ['一不做，二不休', 'yī bù zuò, èr bù xiū', 'yī bù zuò, èr bù xiū'],
];

describe('the reviewed readings of the hard cases', () => {
    for (const [word, generated, right] of HARD_CASES) {
        test(word, () => assert.equal(readingOf(word, generated, phrases, overrides).pinyin, right));
    }
    test('the initials follow the reading', () => {
        assert.equal(initialsOf(readingOf('大气磅礴', 'dà qì bàng bó', phrases, overrides).pinyin), 'dqpb');
        assert.equal(initialsOf(readingOf('另辟蹊径', 'lìng pì qī jìng', phrases, overrides).pinyin), 'lpxj');
    });
});

describe('applyPhraseReadings', () => {
    test('keeps a comma attached to its syllable', () => {
        assert.deepEqual(applyPhraseReadings('甲斗，乙', 'jiǎ dòu, yǐ', { 斗: 'dǒu' }), { pinyin: 'jiǎ dǒu, yǐ', changed: true });
    });
    test('leaves a reading alone whose syllables do not pair with the characters', () => {
        assert.deepEqual(applyPhraseReadings('车载斗量', 'chē zài dòu', phrases), { pinyin: 'chē zài dòu', changed: false });
    });
    test('every table entry gives one syllable per character', () => {
        for (const [phrase, reading] of Object.entries(phrases)) {
            assert.equal(reading.split(' ').length, [...phrase].length, phrase);
        }
    });
});
