-- The verse index gains prefix indexes of one, two and three characters, so a
-- short prefix term ("th"*) reads one list instead of merging the lists of
-- every word that starts with it. A full-text table cannot change its options,
-- so it is rebuilt under its own name with the same columns, rows and rowids.
CREATE VIRTUAL TABLE IF NOT EXISTS bible_fts USING fts5(
  translation_id UNINDEXED,
  book_id UNINDEXED,
  chapter UNINDEXED,
  verse UNINDEXED,
  verse_text,
  tokenize = 'unicode61 remove_diacritics 2'
);
--> statement-breakpoint
ALTER TABLE bible_fts RENAME TO unprefixed_bible_fts;
--> statement-breakpoint
CREATE VIRTUAL TABLE bible_fts USING fts5(
  translation_id UNINDEXED,
  book_id UNINDEXED,
  chapter UNINDEXED,
  verse UNINDEXED,
  verse_text,
  tokenize = 'unicode61 remove_diacritics 2',
  prefix = '1 2 3'
);
--> statement-breakpoint
INSERT INTO bible_fts (rowid, translation_id, book_id, chapter, verse, verse_text)
  SELECT rowid, translation_id, book_id, chapter, verse, verse_text FROM unprefixed_bible_fts ORDER BY rowid;
--> statement-breakpoint
DROP TABLE unprefixed_bible_fts;
--> statement-breakpoint
-- The search bounds the rowids to those of one translation (the seed copies
-- each translation's rows in one run); this finds the first and last of them.
CREATE INDEX bible_fts_content_translation ON bible_fts_content (c0);
