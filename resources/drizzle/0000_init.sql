CREATE TABLE settings (
  key TEXT PRIMARY KEY NOT NULL,
  value TEXT NOT NULL
);
--> statement-breakpoint
CREATE TABLE songs (
  id TEXT PRIMARY KEY NOT NULL,
  title TEXT NOT NULL,
  author TEXT,
  copyright TEXT,
  ccli_number TEXT,
  themes TEXT,
  key_signature TEXT,
  tempo_bpm INTEGER,
  notes TEXT,
  default_theme_id TEXT,
  lines_per_slide INTEGER,
  slide_mode TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
--> statement-breakpoint
CREATE INDEX songs_title_idx ON songs (title);
--> statement-breakpoint
CREATE TABLE song_sections (
  id TEXT PRIMARY KEY NOT NULL,
  song_id TEXT NOT NULL REFERENCES songs(id) ON DELETE CASCADE,
  label TEXT NOT NULL,
  kind TEXT NOT NULL,
  sort_order INTEGER NOT NULL,
  repeat_hint TEXT
);
--> statement-breakpoint
CREATE INDEX song_sections_song_idx ON song_sections (song_id, sort_order);
--> statement-breakpoint
CREATE TABLE song_slides (
  id TEXT PRIMARY KEY NOT NULL,
  song_id TEXT NOT NULL REFERENCES songs(id) ON DELETE CASCADE,
  section_id TEXT NOT NULL REFERENCES song_sections(id) ON DELETE CASCADE,
  slide_index_in_section INTEGER NOT NULL,
  lines TEXT NOT NULL,
  theme_id TEXT
);
--> statement-breakpoint
CREATE INDEX song_slides_song_idx ON song_slides (song_id, slide_index_in_section);
--> statement-breakpoint
CREATE INDEX song_slides_section_idx ON song_slides (section_id);
--> statement-breakpoint
CREATE TABLE song_arrangements (
  id TEXT PRIMARY KEY NOT NULL,
  song_id TEXT NOT NULL REFERENCES songs(id) ON DELETE CASCADE,
  name TEXT NOT NULL,
  sequence TEXT NOT NULL,
  is_default INTEGER NOT NULL DEFAULT 0
);
--> statement-breakpoint
CREATE INDEX song_arrangements_song_idx ON song_arrangements (song_id, is_default);
--> statement-breakpoint
CREATE TABLE themes (
  id TEXT PRIMARY KEY NOT NULL,
  name TEXT NOT NULL,
  font_family TEXT NOT NULL,
  font_size_percent INTEGER NOT NULL,
  font_weight TEXT NOT NULL,
  text_color TEXT NOT NULL,
  text_shadow TEXT,
  bg_color TEXT NOT NULL,
  bg_media_id TEXT,
  bg_media_type TEXT,
  bg_fill TEXT NOT NULL,
  h_align TEXT NOT NULL,
  v_align TEXT NOT NULL,
  padding_percent REAL NOT NULL,
  ref_position TEXT NOT NULL,
  ref_font_size_percent INTEGER NOT NULL,
  transition_type TEXT NOT NULL,
  transition_ms INTEGER NOT NULL,
  is_builtin INTEGER NOT NULL DEFAULT 0,
  created_at TEXT
);
--> statement-breakpoint
CREATE INDEX themes_bg_media_idx ON themes (bg_media_id);
--> statement-breakpoint
CREATE TABLE schedules (
  id TEXT PRIMARY KEY NOT NULL,
  name TEXT NOT NULL,
  scheduled_for TEXT,
  notes TEXT,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
--> statement-breakpoint
CREATE INDEX schedules_updated_idx ON schedules (updated_at);
--> statement-breakpoint
CREATE TABLE schedule_items (
  id TEXT PRIMARY KEY NOT NULL,
  schedule_id TEXT NOT NULL,
  presentation_id TEXT,
  position REAL NOT NULL,
  label_override TEXT,
  theme_override_id TEXT,
  notes TEXT
);
--> statement-breakpoint
CREATE INDEX schedule_items_schedule_idx ON schedule_items (schedule_id, position);
--> statement-breakpoint
CREATE INDEX schedule_items_presentation_idx ON schedule_items (presentation_id);
--> statement-breakpoint
CREATE TABLE presentations (
  id TEXT PRIMARY KEY NOT NULL,
  type TEXT NOT NULL,
  title TEXT NOT NULL,
  theme_id TEXT,
  folder_id TEXT,
  payload TEXT NOT NULL,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
--> statement-breakpoint
CREATE INDEX presentations_type_idx ON presentations (type, title);
--> statement-breakpoint
CREATE INDEX presentations_folder_idx ON presentations (folder_id);
--> statement-breakpoint
CREATE TABLE sermon_folders (
  id TEXT PRIMARY KEY NOT NULL,
  name TEXT NOT NULL,
  parent_id TEXT,
  created_at TEXT NOT NULL
);
--> statement-breakpoint
CREATE TABLE bible_translations (
  id TEXT PRIMARY KEY NOT NULL,
  name TEXT NOT NULL,
  language TEXT NOT NULL,
  license TEXT NOT NULL,
  copyright_holder TEXT,
  versification TEXT NOT NULL,
  is_bundled INTEGER NOT NULL DEFAULT 0,
  file_sha TEXT,
  created_at TEXT
);
--> statement-breakpoint
CREATE TABLE bible_books (
  id TEXT NOT NULL,
  translation_id TEXT NOT NULL,
  name TEXT NOT NULL,
  abbr TEXT,
  book_number INTEGER NOT NULL,
  chapter_count INTEGER NOT NULL,
  PRIMARY KEY (translation_id, id)
);
--> statement-breakpoint
CREATE TABLE bible_verses (
  translation_id TEXT NOT NULL,
  book_id TEXT NOT NULL,
  chapter INTEGER NOT NULL,
  verse INTEGER NOT NULL,
  verse_text TEXT NOT NULL,
  PRIMARY KEY (translation_id, book_id, chapter, verse)
);
--> statement-breakpoint
CREATE TABLE media_assets (
  id TEXT PRIMARY KEY NOT NULL,
  file_name TEXT NOT NULL,
  path TEXT NOT NULL,
  media_type TEXT NOT NULL,
  duration_s REAL,
  width INTEGER,
  height INTEGER,
  size_bytes INTEGER,
  thumbnail_path TEXT,
  created_at TEXT NOT NULL,
  is_bundled INTEGER NOT NULL DEFAULT 0
);
--> statement-breakpoint
CREATE INDEX media_assets_created_idx ON media_assets (created_at);
