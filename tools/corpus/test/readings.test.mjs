import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { applyPhraseReadings, initialsOf, readingOf } from '../lib/corpus-text.mjs';
import { readingsByCharacter } from '../readings-report.mjs';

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
    // Literary readings of polyphonic characters, reviewed character by
    // character with readings-report.mjs.
    ['一盘散沙', 'yī pán sàn shā', 'yī pán sǎn shā'],
    // 难 nán where it means difficulty, nàn where it means disaster or reproach.
    ['来日大难', 'lái rì dà nàn', 'lái rì dà nán'],
    ['末路之难', 'mò lù zhī nán', 'mò lù zhī nán'],
    ['众难群疑', 'zhòng nán qún yí', 'zhòng nàn qún yí'],
    ['拉闲散闷', 'lā xián sǎn mēn', 'lā xián sàn mèn'],
    ['先号后笑', 'xiān hào hòu xiào', 'xiān háo hòu xiào'],
    ['片言只语', 'piàn yán zhǐ yǔ', 'piàn yán zhī yǔ'],
    ['万事俱备，只欠东风', 'wàn shì jù bèi, zhī qiàn dōng fēng', 'wàn shì jù bèi, zhǐ qiàn dōng fēng'],
    ['挨冻受饿', 'āi dòng shòu è', 'ái dòng shòu è'],
    ['靡所适从', 'mí suǒ shì cóng', 'mǐ suǒ shì cóng'],
    ['靡然成风', 'mí rán chéng fēng', 'mǐ rán chéng fēng'],
    ['宁缺勿滥', 'níng quē wù làn', 'nìng quē wù làn'],
    ['宁死不辱', 'níng sǐ bù rǔ', 'nìng sǐ bù rǔ'],
    ['宁为玉碎，不为瓦全', 'níng wèi yù suì, bù wéi wǎ quán', 'nìng wéi yù suì, bù wéi wǎ quán'],
    ['率尔操觚', 'lǜ ěr cāo gū', 'shuài ěr cāo gū'],
    ['率土之滨', 'lǜ tǔ zhī bīn', 'shuài tǔ zhī bīn'],
    ['更仆难尽', 'gèng pú nán jìn', 'gēng pú nán jìn'],
    ['更弦易辙', 'gèng xián yì zhé', 'gēng xián yì zhé'],
    ['斗方名士', 'dòu fāng míng shì', 'dǒu fāng míng shì'],
    ['斗南一人', 'dòu nán yī rén', 'dǒu nán yī rén'],
    ['椎天抢地', 'zhuī tiān qiǎng dì', 'chuí tiān qiāng dì'],
    ['干净利索', 'gàn jìng lì suǒ', 'gān jìng lì suǒ'],
    ['干脆利索', 'gàn cuì lì suǒ', 'gān cuì lì suǒ'],
    ['傍观者清', 'bàng guān zhě qīng', 'páng guān zhě qīng'],
    ['累教不改', 'lèi jiào bù gǎi', 'lěi jiào bù gǎi'],
    ['塞翁之马', 'sāi wēng zhī mǎ', 'sài wēng zhī mǎ'],
    ['弹铗无鱼', 'dàn jiá wú yú', 'tán jiá wú yú'],
    ['划地为牢', 'huá dì wéi láo', 'huà dì wéi láo'],
    ['研精覃思', 'yán jīng qín sī', 'yán jīng tán sī'],
    ['拔来报往', 'bá lái bào wǎng', 'bá lái fù wǎng'],
    ['不可收拾', 'bù kě shōu shi', 'bù kě shōu shí'],
    ['坑蒙拐骗', 'kēng méng guǎi piàn', 'kēng mēng guǎi piàn'],
    ['什袭而藏', 'shén xí ér cáng', 'shí xí ér cáng'],
    ['实蕃有徒', 'shí fān yǒu tú', 'shí fán yǒu tú'],
    ['沈博绝丽', 'shěn bó jué lì', 'chén bó jué lì'],
    ['捋虎须', 'luō hǔ xū', 'lǚ hǔ xū'],
    ['夹枪带棍', 'jiá qiāng dài gùn', 'jiā qiāng dài gùn'],
    ['肩摩毂击', 'jiān mó gū jī', 'jiān mó gǔ jī'],
    // 爪 is zhǎo in idioms (雪泥鸿爪, 一鳞半爪), zhuǎ only in the spoken 爪子; 相差 is chà.
    ['鸿泥雪爪', 'hóng ní xuě zhuǎ', 'hóng ní xuě zhǎo'],
    ['片鳞半爪', 'piàn lín bàn zhuǎ', 'piàn lín bàn zhǎo'],
    ['相差无几', 'xiāng chā wú jǐ', 'xiāng chà wú jǐ'],
    // Readings the explanation itself gives (足：音“巨”, 居：音“积”).
    ['卑谄足恭', 'bēi chǎn zú gōng', 'bēi chǎn jù gōng'],
    ['日居月诸', 'rì jū yuè zhū', 'rì jī yuè zhū'],
    ['钻穴逾墙', 'zuàn xué yú qiáng', 'zuān xué yú qiáng'],
    ['桃李不言，下自成蹊', 'táo lǐ bù yán, xià zì chéng qī', 'táo lǐ bù yán, xià zì chéng xī'],
    // Right as generated: the overrides must not touch them.
    ['北门锁钥', 'běi mén suǒ yuè', 'běi mén suǒ yuè'],
    ['扭转乾坤', 'niǔ zhuǎn qián kūn', 'niǔ zhuǎn qián kūn'],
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

describe('the readings report', () => {
    test('groups the idioms by the reading each gives a character', () => {
        const table = readingsByCharacter([
            { word: '率尔操觚', pinyin: 'lǜ ěr cāo gū' },
            { word: '率尔成章', pinyin: 'shuài ěr chéng zhāng' },
            { word: '草率从事', pinyin: 'cǎo shuài cóng shì' },
        ]);
        assert.deepEqual(Object.fromEntries(table.get('率')), { lǜ: ['率尔操觚'], shuài: ['率尔成章', '草率从事'] });
    });
    test('pairs syllables past a comma and skips a reading that does not pair', () => {
        const table = readingsByCharacter([
            { word: '宁为玉碎，不为瓦全', pinyin: 'nìng wéi yù suì, bù wéi wǎ quán' },
            { word: '宁死', pinyin: 'nìng' },
        ]);
        assert.deepEqual(Object.fromEntries(table.get('宁')), { nìng: ['宁为玉碎，不为瓦全'] });
        assert.deepEqual(Object.fromEntries(table.get('全')), { quán: ['宁为玉碎，不为瓦全'] });
    });
});
