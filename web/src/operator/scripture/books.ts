// The 66 books of the Protestant canon in order: USFM identifier and English name.
export interface BookEntry {
  id: string;
  name: string;
}

export const BIBLE_BOOKS: readonly BookEntry[] = [
  { id: 'GEN', name: 'Genesis' }, { id: 'EXO', name: 'Exodus' }, { id: 'LEV', name: 'Leviticus' }, { id: 'NUM', name: 'Numbers' },
  { id: 'DEU', name: 'Deuteronomy' }, { id: 'JOS', name: 'Joshua' }, { id: 'JDG', name: 'Judges' }, { id: 'RUT', name: 'Ruth' },
  { id: '1SA', name: '1 Samuel' }, { id: '2SA', name: '2 Samuel' }, { id: '1KI', name: '1 Kings' }, { id: '2KI', name: '2 Kings' },
  { id: '1CH', name: '1 Chronicles' }, { id: '2CH', name: '2 Chronicles' }, { id: 'EZR', name: 'Ezra' }, { id: 'NEH', name: 'Nehemiah' },
  { id: 'EST', name: 'Esther' }, { id: 'JOB', name: 'Job' }, { id: 'PSA', name: 'Psalms' }, { id: 'PRO', name: 'Proverbs' },
  { id: 'ECC', name: 'Ecclesiastes' }, { id: 'SNG', name: 'Song of Solomon' }, { id: 'ISA', name: 'Isaiah' }, { id: 'JER', name: 'Jeremiah' },
  { id: 'LAM', name: 'Lamentations' }, { id: 'EZK', name: 'Ezekiel' }, { id: 'DAN', name: 'Daniel' }, { id: 'HOS', name: 'Hosea' },
  { id: 'JOL', name: 'Joel' }, { id: 'AMO', name: 'Amos' }, { id: 'OBA', name: 'Obadiah' }, { id: 'JON', name: 'Jonah' },
  { id: 'MIC', name: 'Micah' }, { id: 'NAM', name: 'Nahum' }, { id: 'HAB', name: 'Habakkuk' }, { id: 'ZEP', name: 'Zephaniah' },
  { id: 'HAG', name: 'Haggai' }, { id: 'ZEC', name: 'Zechariah' }, { id: 'MAL', name: 'Malachi' }, { id: 'MAT', name: 'Matthew' },
  { id: 'MRK', name: 'Mark' }, { id: 'LUK', name: 'Luke' }, { id: 'JHN', name: 'John' }, { id: 'ACT', name: 'Acts' },
  { id: 'ROM', name: 'Romans' }, { id: '1CO', name: '1 Corinthians' }, { id: '2CO', name: '2 Corinthians' }, { id: 'GAL', name: 'Galatians' },
  { id: 'EPH', name: 'Ephesians' }, { id: 'PHP', name: 'Philippians' }, { id: 'COL', name: 'Colossians' }, { id: '1TH', name: '1 Thessalonians' },
  { id: '2TH', name: '2 Thessalonians' }, { id: '1TI', name: '1 Timothy' }, { id: '2TI', name: '2 Timothy' }, { id: 'TIT', name: 'Titus' },
  { id: 'PHM', name: 'Philemon' }, { id: 'HEB', name: 'Hebrews' }, { id: 'JAS', name: 'James' }, { id: '1PE', name: '1 Peter' },
  { id: '2PE', name: '2 Peter' }, { id: '1JN', name: '1 John' }, { id: '2JN', name: '2 John' }, { id: '3JN', name: '3 John' },
  { id: 'JUD', name: 'Jude' }, { id: 'REV', name: 'Revelation' },
];

const ENGLISH_NAMES = new Map(BIBLE_BOOKS.map((b) => [b.id, b.name]));

export const englishBookName = (id: string): string | undefined => ENGLISH_NAMES.get(id);

// Book names of the second language, shown for the translations that use them.
export type LocalNames = Readonly<Record<string, string>>;

export const LOCAL_BOOK_NAMES: LocalNames = {
  GEN: 'Genesis', EXO: 'Exodo', LEV: 'Levitico', NUM: 'Numeros', DEU: 'Deuteronomio', JOS: 'Josue',
  JDG: 'mga Hukom', RUT: 'Rut', '1SA': '1 Samuel', '2SA': '2 Samuel', '1KI': '1 mga Hari', '2KI': '2 mga Hari',
  '1CH': '1 mga Cronica', '2CH': '2 mga Cronica', EZR: 'Esdras', NEH: 'Nehemias', EST: 'Ester', JOB: 'Job',
  PSA: 'Awit', PRO: 'mga Kawikaan', ECC: 'Eclesiastes', SNG: 'Awit ng mga Awit', ISA: 'Isaias', JER: 'Jeremias',
  LAM: 'mga Panaghoy', EZK: 'Ezequiel', DAN: 'Daniel', HOS: 'Oseas', JOL: 'Joel', AMO: 'Amos',
  OBA: 'Obadias', JON: 'Jonas', MIC: 'Miqueas', NAM: 'Nahum', HAB: 'Habacuc', ZEP: 'Sofonias',
  HAG: 'Hageo', ZEC: 'Zacarias', MAL: 'Malaquias', MAT: 'Mateo', MRK: 'Marcos', LUK: 'Lucas',
  JHN: 'Juan', ACT: 'mga Gawa', ROM: 'Roma', '1CO': '1 Corinto', '2CO': '2 Corinto', GAL: 'Galacia',
  EPH: 'Efeso', PHP: 'Filipos', COL: 'Coloso', '1TH': '1 mga Tesalonica', '2TH': '2 mga Tesalonica', '1TI': '1 Timoteo',
  '2TI': '2 Timoteo', TIT: 'Tito', PHM: 'Filemon', HEB: 'Hebreo', JAS: 'Santiago', '1PE': '1 Pedro',
  '2PE': '2 Pedro', '1JN': '1 Juan', '2JN': '2 Juan', '3JN': '3 Juan', JUD: 'Judas', REV: 'Pahayag',
};

const LOCAL_NAME_TRANSLATIONS = new Set(['ADB1905', 'OASD']);

export const localNamesFor = (translationId: string | null): LocalNames | undefined =>
  translationId !== null && LOCAL_NAME_TRANSLATIONS.has(translationId) ? LOCAL_BOOK_NAMES : undefined;
